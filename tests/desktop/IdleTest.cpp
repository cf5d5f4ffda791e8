// The message pump of a program that polls without pause: once nothing has been drawn for a
// moment it waits on the X connection, leaving the CPU quiet, also while the mouse moves over
// it, and still hands on every key and move in order; MALORIX_BUSY_POLL=1 keeps the busy poll.
#include <atomic>
#include <thread>

#include "DesktopFixture.h"

using IdleTest = DesktopTest;

namespace {
// The share of one core the process used over a second of wall time.
double CpuShare(const TChildProcess& process) {
  return process.CpuShare([] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
}

struct TCase {
  const char* Name;
  TEnvironment Environment;
  bool Quiet;
};
}  // namespace

TEST_F(IdleTest, WaitsWhenNothingHappensUnlessToldToPollBusily) {
  for (const TCase& c :
       {TCase{"idle wait", {}, true}, TCase{"busy poll", {{"MALORIX_BUSY_POLL", "1"}}, false}}) {
    SCOPED_TRACE(c.Name);
    StartDemo(c.Environment);
    // Well past the moment after which the pump waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double share = CpuShare(*demo_);
    // Far apart either way: about one per cent against all of a core, or as much of one as a
    // loaded machine leaves it.
    if (c.Quiet) {
      EXPECT_LT(share, 0.1);
    } else {
      EXPECT_GT(share, 0.1);
    }
    // Keys typed at the idle program arrive, each once, in order.
    Xdotool({"type", "ab"});
    EXPECT_EQ(Events(), (std::vector<std::string>{"keydown 65 0", "keypress 97", "keydown 66 0",
                                                  "keypress 98"}));
    demo_.reset();
    window_ = 0;
    EXPECT_TRUE(Eventually([&] { return probe_->FindWindow(DemoCaption, {}) == 0; }));
  }
}

TEST_F(IdleTest, WaitsBetweenMovesOfTheMouseWhenTheProgramDrawsNothing) {
  StartDemo();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // A move every 16 ms while the share is measured; the demo draws nothing for them.
  std::atomic<bool> moving = true;
  std::thread mover([&] {
    for (int i = 0; moving; ++i) {
      Xdotool(
          {"mousemove", "--window", std::to_string(window_), std::to_string(50 + i % 100), "60"});
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  });
  const double share = CpuShare(*demo_);
  moving = false;
  mover.join();
  EXPECT_LT(share, 0.1);
  const std::vector<std::string> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().rfind("move ", 0), 0u) << events.back();
}
