// Starting without a display, running without a window manager or out of memory, losing the X
// server, the bell.
#include "DesktopFixture.h"

using LifecycleTest = DesktopTest;

namespace {
// The demo on a display of our choosing; its exit code and the one line it printed on stderr.
std::pair<int, std::string> RunDemo(const TEnvironment& environment) {
  TChildProcess demo({DESKTOP_DEMO}, environment);
  const int code = demo.Wait(std::chrono::seconds(10)).value_or(-1);
  return {code, demo.ErrorOutput()};
}
}  // namespace

TEST(StartTest, WithoutDisplaySaysSoAndExitsWithOne) {
  EXPECT_EQ(RunDemo({{"DISPLAY", std::nullopt}}),
            (std::pair<int, std::string>{1, "malorix: no DISPLAY set\n"}));
  EXPECT_EQ(RunDemo({{"DISPLAY", ""}}),
            (std::pair<int, std::string>{1, "malorix: no DISPLAY set\n"}));
}

TEST(StartTest, UnreachableDisplayIsNamedAndExitsWithOne) {
  EXPECT_EQ(RunDemo({{"DISPLAY", ":65000"}}),
            (std::pair<int, std::string>{1, "malorix: cannot open display \":65000\"\n"}));
  // A display name that a terminal would obey is shown escaped.
  EXPECT_EQ(RunDemo({{"DISPLAY", "\x1B[2J\xE2\x80\xAE:1"}}),
            (std::pair<int, std::string>{
                1, "malorix: cannot open display \"\\x1B[2J\\xE2\\x80\\xAE:1\"\n"}));
}

TEST(StartTest, WithoutWindowManagerFillsTheScreenAndEndsWhenTheServerGoes) {
  TXServer server(false);
  ASSERT_FALSE(server.Display().empty());
  TChildProcess demo({DESKTOP_DEMO}, {{"DISPLAY", server.Display()}});
  // No window manager, no panels: maximised is the whole screen.
  EXPECT_EQ(demo.ReadLine(std::chrono::seconds(10)), "ready 1280 1024");
  server.Kill();
  EXPECT_EQ(demo.Wait(std::chrono::seconds(10)), 1);
  EXPECT_EQ(demo.ErrorOutput(), "malorix: lost the connection to the X server on display \"" +
                                    server.Display() + "\"\n");
}

TEST(StartTest, RunningOutOfMemoryIsOneLineAndExitOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
  // A surface for this screen needs 64 MB, more than the whole process may have.
  TXServer server(false, "4096x4096x24");
  ASSERT_FALSE(server.Display().empty());
  TChildProcess demo({"prlimit", "--as=60000000", DESKTOP_DEMO}, {{"DISPLAY", server.Display()}});
  EXPECT_EQ(demo.Wait(std::chrono::seconds(10)), 1);
  EXPECT_EQ(demo.ErrorOutput(), "out of memory\n");
}

TEST_F(LifecycleTest, BeepRingsTheBell) {
  StartDemo();
  probe_->WatchBell();
  demo_->Write("beep\n");
  EXPECT_TRUE(LinesUntil("beeped").empty());
  EXPECT_TRUE(probe_->BellRang(std::chrono::seconds(5)));
}

TEST_F(LifecycleTest, EndsWithZeroWhenTheProgramReturns) {
  StartDemo();
  demo_->CloseInput();
  EXPECT_EQ(demo_->Wait(std::chrono::seconds(10)), 0);
  EXPECT_EQ(demo_->ErrorOutput(), "");
}
