// Halt's unwinding on a real X server of the test's own (Xvfb with openbox), driven by xdotool:
// the diary program ended by Esc, by the close button and by its closing box keeps its file
// complete, and only the closing box's way shows that box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr const char* BoxCaption = "Malorix";
constexpr std::chrono::seconds Patience{10};

class UnwindingOnDesktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb or openbox did not start";
    probe_ = std::make_unique<TXProbe>(server_.Display());
    diary_ = testing::TempDir() + "diary-" + std::to_string(getpid()) + ".txt";
    program_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{DIARY_PROGRAM},
        TEnvironment{{"DISPLAY", server_.Display()}, {"MALORIX_DIARY", diary_}});
    ASSERT_EQ(program_->ReadLine(Patience), "ready") << program_->ErrorOutput();
    ASSERT_NE(probe_->FindWindow(Caption), 0u);
  }
  void TearDown() override { std::remove(diary_.c_str()); }

  void Run(const std::string& tool, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{tool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunToEnd(command, {{"DISPLAY", server_.Display()}}), 0) << tool;
  }
  // Confirms the box that comes up with Enter.
  void ConfirmTheBox() {
    ASSERT_NE(probe_->FindWindow(BoxCaption), 0u) << "no box";
    Run("xdotool", {"key", "Return"});
  }

  std::string Diary() const {
    std::ifstream file(diary_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static std::string Lines(bool released) {
    std::string lines;
    for (int line = 1; line <= 100; ++line) lines += "line " + std::to_string(line) + "\n";
    return released ? lines + "end\n" : lines;
  }

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<TChildProcess> program_;
  std::string diary_;
};

TEST_F(UnwindingOnDesktop, EscKeepsTheFile) {
  Run("xdotool", {"key", "Escape"});
  ConfirmTheBox();
  EXPECT_EQ(program_->Wait(Patience), 0);
  EXPECT_EQ(Diary(), Lines(false));
}

TEST_F(UnwindingOnDesktop, TheCloseButtonKeepsTheFileAndShowsNoBox) {
  Run("wmctrl", {"-c", Caption});
  EXPECT_EQ(program_->Wait(Patience), 0);
  EXPECT_EQ(probe_->FindWindow(BoxCaption, std::chrono::milliseconds(0)), 0u) << "a box";
  EXPECT_EQ(Diary(), Lines(false));
}

TEST_F(UnwindingOnDesktop, TheClosingBoxKeepsTheFile) {
  Run("xdotool", {"type", "q"});
  ConfirmTheBox();
  EXPECT_EQ(program_->Wait(Patience), 0);
  EXPECT_EQ(Diary(), Lines(true));
}
}  // namespace
