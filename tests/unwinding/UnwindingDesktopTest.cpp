// Every way a run ends on a real X server of the test's own (Xvfb with openbox), driven by
// xdotool: the diary program ended by Esc, by the close button and by its closing box keeps its
// file complete, and only the closing box's way shows that box; ended by a signal from outside,
// by an escaped exception or by the lost server it unwinds too and ends with that ending's status
// and line; a crash writes its line and dies by its signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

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
    Start("return");
  }
  // Starts the diary program again, with the ending that its key q takes.
  void Start(const std::string& ending) {
    program_.reset();
    program_ = std::make_unique<TChildProcess>(
        std::vector<std::string>{DIARY_PROGRAM, ending},
        TEnvironment{{"DISPLAY", server_.Display()}, {"MALORIX_DIARY", diary_}});
    ASSERT_EQ(program_->ReadLine(Patience), "ready") << program_->ErrorOutput();
    ASSERT_NE(probe_->FindWindow(Caption), 0u);
  }
  void TearDown() override { std::remove(diary_.c_str()); }

  void Signal(int signal) { ASSERT_EQ(kill(program_->Pid(), signal), 0); }

  void Run(const std::string& tool, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{tool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunToEnd(command, {{"DISPLAY", server_.Display()}}), 0) << tool;
  }
  // Confirms the box that comes up with Enter.
  void ConfirmTheBox(const char* caption = BoxCaption) {
    ASSERT_NE(probe_->FindWindow(caption), 0u) << "no box";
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
// A signal from outside unwinds the program as the close button does, then it dies by that
// signal, as the shell expects: 143, 130, 129.
TEST_F(UnwindingOnDesktop, SignalsFromOutsideKeepTheFileAndDieByTheSignal) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    Start("return");
    Signal(signal);
    EXPECT_EQ(program_->Wait(Patience), 128 + signal);
    EXPECT_EQ(program_->ErrorOutput(), "");
    EXPECT_EQ(Diary(), Lines(false));
  }
}

TEST_F(UnwindingOnDesktop, AnEscapedExceptionShowsABoxThenALine) {
  Start("range");
  Run("xdotool", {"type", "q"});
  ConfirmTheBox("Fehler");
  EXPECT_EQ(program_->Wait(Patience), 1);
  EXPECT_EQ(program_->ErrorOutput(),
            "malorix: the program ended because of an error it did not catch: std::out_of_range: "
            "vector::_M_range_check: __n (which is 10) >= this->size() (which is 3)\n");
  EXPECT_EQ(Diary(), Lines(false));
}

// A signal while the box is up closes it: the program unwinds all the same.
TEST_F(UnwindingOnDesktop, ASignalWhileABoxIsUpEndsTheRun) {
  Run("xdotool", {"type", "q"});
  ASSERT_NE(probe_->FindWindow(BoxCaption), 0u) << "no box";
  Signal(SIGTERM);
  EXPECT_EQ(program_->Wait(Patience), 128 + SIGTERM);
  EXPECT_EQ(Diary(), Lines(true));
}

TEST_F(UnwindingOnDesktop, ACrashSaysWhatHappened) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer reports the crash itself";
#endif
  Start("divide");
  Run("xdotool", {"type", "q"});
  EXPECT_EQ(program_->Wait(Patience), 128 + SIGFPE);
  EXPECT_EQ(program_->ErrorOutput(), "malorix: the program crashed: an integer division by zero\n");
}

TEST_F(UnwindingOnDesktop, TheLostServerUnwindsThenSaysSo) {
  const std::string display = server_.Display();
  // The probe's own connection goes first, as it could not close on a server gone.
  probe_.reset();
  server_.Kill();
  EXPECT_EQ(program_->Wait(Patience), 1);
  EXPECT_EQ(program_->ErrorOutput(),
            "malorix: lost the connection to the X server on display \"" + display + "\"\n");
  EXPECT_EQ(Diary(), Lines(false));
}
// A program looping in its own code after drawing: what it drew is shown, and once it has made no
// kit call for a second Esc or the close button ends it, saying it did not respond.
TEST_F(UnwindingOnDesktop, AProgramThatStopsCallingTheKitIsShownAndEndedByTheUser) {
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "the close button");
    Start("loop");
    const unsigned long window = probe_->FindWindow(Caption);
    Run("xdotool", {"type", "q"});
    EXPECT_TRUE(Eventually([&] { return probe_->Pixel(window, 50, 40) == clBlack; }));
    if (byEsc)
      Run("xdotool", {"key", "Escape"});
    else
      Run("wmctrl", {"-c", Caption});
    EXPECT_EQ(program_->Wait(Patience), 3);
    EXPECT_EQ(program_->ErrorOutput(),
              "malorix: the program did not respond for a second (it made no call of the kit) and "
              "was ended\n");
  }
}
// A program that no longer pumps cannot unwind: the signal after the first ends it at once.
TEST_F(UnwindingOnDesktop, ASecondSignalEndsAProgramThatDoesNotPump) {
  Start("loop");
  const unsigned long window = probe_->FindWindow(Caption);
  Run("xdotool", {"type", "q"});
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window, 50, 40) == clBlack; }));
  Signal(SIGTERM);
  // Two signals sent close together may reach it as one: each further one is a second.
  std::optional<int> code;
  for (int tries = 0; tries < 50 && !code; ++tries) {
    Signal(SIGTERM);
    code = program_->Wait(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(code, 128 + SIGTERM);
}
}  // namespace
