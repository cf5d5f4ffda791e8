// The backend's clock and its wait for input, on the system's own timers and message queue.
#include <gtest/gtest.h>

#include <thread>

#include "WindowsBackend.h"

TEST(WindowsClockTest, CountsMillisecondsFromTheStartAndNeverBackwards) {
  TWindowsBackend backend;
  const std::int64_t start = backend.Milliseconds();
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 1000);
  std::int64_t last = start;
  for (int i = 0; i < 100000; ++i) {
    const std::int64_t now = backend.Milliseconds();
    ASSERT_GE(now, last);
    last = now;
  }
}

TEST(WindowsClockTest, WaitingEndsWhenTheTimeHasPassed) {
  TWindowsBackend backend;
  const std::int64_t before = backend.Milliseconds();
  backend.WaitForInput(30);
  EXPECT_GE(backend.Milliseconds() - before, 29);  // the system's timers round to their tick
  const std::int64_t zero = backend.Milliseconds();
  backend.WaitForInput(0);
  backend.WaitForInput(-5);
  EXPECT_LT(backend.Milliseconds() - zero, 1000) << "no wait at all must not block";
}

TEST(WindowsClockTest, WaitingEndsAtOnceForInputAlreadyQueued) {
  TWindowsBackend backend;
  // A message queued for this thread before the wait: the wait must not sleep over it.
  MSG ensureQueue;
  PeekMessageW(&ensureQueue, nullptr, 0, 0, PM_NOREMOVE);
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
  const std::int64_t before = backend.Milliseconds();
  backend.WaitForInput(20000);
  EXPECT_LT(backend.Milliseconds() - before, 10000);
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_REMOVE)) << "not consumed";
}

TEST(WindowsClockTest, WaitingEndsAtOnceForTheWindowsInput) {
  TWindowsBackend backend;
  // The windows' thread queues what a window took while the program's thread waits.
  std::thread windows([&] {
    Sleep(50);
    backend.Input().Add({});
  });
  const std::int64_t before = backend.Milliseconds();
  backend.WaitForInput(20000);
  EXPECT_LT(backend.Milliseconds() - before, 10000);
  windows.join();
  EXPECT_TRUE(backend.Input().Waiting());
}
