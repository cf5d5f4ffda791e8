// The screen's own members on a real X server of the test's own (Xvfb with openbox): drawing
// held back until the outermost EndUpdate, Clear, SaveToFile with its error box, and the closing
// box of a window of its own size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"
#include "tests/support/ScriptedProcess.h"

namespace {
constexpr std::chrono::seconds Patience{10};

class ScreenOnDesktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb or openbox did not start";
    probe_ = std::make_unique<TXProbe>(server_.Display());
    program_ = std::make_unique<TChildProcess>(std::vector<std::string>{SCREEN_PROGRAM},
                                               TEnvironment{{"DISPLAY", server_.Display()}});
    ASSERT_EQ(program_->ReadLine(Patience), "ready") << program_->ErrorOutput();
    window_ = probe_->FindWindow("Kit screen");
    ASSERT_NE(window_, 0u);
  }

  void Command(const std::string& command, const std::string& answer) {
    program_->Write(command + "\n");
    EXPECT_EQ(program_->ReadLine(Patience), "done " + answer);
  }
  void Command(const std::string& command) { Command(command, command); }
  // The rectangle's middle as the server shows it.
  TColor Shown() { return probe_->Pixels(window_, {30, 20, 31, 21})[0]; }
  void Key(const std::string& key) {
    ASSERT_EQ(RunToEnd({"xdotool", "key", key}, {{"DISPLAY", server_.Display()}}), 0);
  }

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<TChildProcess> program_;
  unsigned long window_ = 0;
};

TEST_F(ScreenOnDesktop, UpdatesHoldTheDrawingBackClearAndSave) {
  Command("begin");
  Command("begin");
  Command("draw");
  Command("end");
  // Held back: a while later the server still shows white.
  EXPECT_FALSE(Eventually([&] { return Shown() != clWhite; }, std::chrono::milliseconds(300)));
  Command("end");
  EXPECT_TRUE(Eventually([&] { return Shown() == clBlack; }));

  const std::string path = testing::TempDir() + "screen-" + std::to_string(getpid()) + ".png";
  Command("save " + path, "save 1");
  const TPicture saved = ReadPicture(path);
  std::remove(path.c_str());
  ASSERT_EQ(saved.Width, 200);
  EXPECT_EQ(saved.At(30, 20), clBlack);

  Command("clear");
  EXPECT_TRUE(Eventually([&] { return Shown() == clWhite; }));

  // A path that cannot be written: the error box, then false.
  program_->Write("save /nonexistent/folder/picture.png\n");
  ASSERT_NE(probe_->FindWindow("Malorix"), 0u) << "no error box";
  Key("Return");
  EXPECT_EQ(program_->ReadLine(Patience), "done save 0");

  program_->Write("quit\n");
  ASSERT_NE(probe_->FindWindow("Malorix"), 0u) << "no closing box";
  Key("Return");
  EXPECT_EQ(program_->Wait(Patience), 0);
}

TEST_F(ScreenOnDesktop, TheClosingBoxOfAWindowOfItsOwnSizeStandsAtItsBottomRightCorner) {
  const TRect frame = probe_->FrameBounds(window_);
  const TRect client = probe_->ClientBounds(window_);
  program_->Write("quit\n");
  const unsigned long box = probe_->FindWindow("Malorix");
  ASSERT_NE(box, 0u) << "no closing box";
  // Counted from the window's corner on the screen, not from the screen's.
  EXPECT_TRUE(Eventually([&] {
    const TRect at = probe_->FrameBounds(box);
    return at.Left == frame.Left + client.Width() - 110 &&
           at.Top == frame.Top + client.Height() - 80;
  })) << "window at "
      << frame.Left << "," << frame.Top;
  Key("Return");
  EXPECT_EQ(program_->Wait(Patience), 0);
}
}  // namespace
