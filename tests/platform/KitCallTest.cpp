// The kit's lock between the program's thread and a watchdog: the watchdog holds the kit only
// between kit calls, never during one (nested ones included), and a kit call begun while the
// watchdog holds it waits until the watchdog has let go, so nothing the watchdog shows is a call
// half done.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/KitCall.h"

namespace {
// What the watchdog's thread gets: whether it could hold the kit.
bool WatchdogHolds() {
  bool held = false;
  std::thread([&] { held = TryHoldKit().owns_lock(); }).join();
  return held;
}

TEST(KitCall, TheWatchdogHoldsTheKitOnlyBetweenCalls) {
  const std::uint64_t before = KitCallsBegun();
  EXPECT_TRUE(WatchdogHolds());
  {
    const TKitCall call;
    EXPECT_FALSE(WatchdogHolds());
    {
      const TKitCall nested;
      EXPECT_FALSE(WatchdogHolds());
    }
    EXPECT_FALSE(WatchdogHolds());
  }
  EXPECT_TRUE(WatchdogHolds());
  EXPECT_EQ(KitCallsBegun(), before + 1);
}

TEST(KitCall, ACallBegunWhileTheWatchdogHoldsTheKitWaitsForIt) {
  std::atomic<int> watchdogStep{0};
  std::atomic<bool> programStarted{false};
  int seenByTheCall = -1;
  std::unique_lock<std::mutex> kit = TryHoldKit();
  ASSERT_TRUE(kit.owns_lock());
  std::thread program([&] {
    programStarted = true;
    const TKitCall call;
    seenByTheCall = watchdogStep.load();
  });
  while (!programStarted) std::this_thread::yield();
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  // The watchdog's work is done: only now may the call go on.
  watchdogStep = 1;
  kit.unlock();
  program.join();
  EXPECT_EQ(seenByTheCall, 1);
}
}  // namespace
