// The message pump of a program that polls without pause: once nothing has been drawn for a
// moment it waits on the X connection, leaving the CPU quiet, also while the mouse moves over
// it, and still hands on every key and move in order; MALORIX_BUSY_POLL=1 keeps the busy poll.
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "DesktopFixture.h"

using IdleTest = DesktopTest;

namespace {
// The process's user and system time so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core the process used over a second of wall time.
double CpuShare(pid_t pid) {
  const double before = CpuSeconds(pid);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return (CpuSeconds(pid) - before) / wall;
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
    const double share = CpuShare(demo_->Pid());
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
  const double share = CpuShare(demo_->Pid());
  moving = false;
  mover.join();
  EXPECT_LT(share, 0.1);
  const std::vector<std::string> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().rfind("move ", 0), 0u) << events.back();
}
