// The real figuren on an X server of its own (Xvfb with openbox), driven by xdotool as a user
// would: its window's pixels read back from the server and compared with the scene drawn here,
// its boxes, its exit code. Also the time from a key to its pixels on the server.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExpectedScene.h"
#include "KeyStroke.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
// The application's title, the boxes' caption.
constexpr const char* BoxCaption = "Malorix";
constexpr std::chrono::seconds Patience{10};

class FigurenOnDesktop : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb or openbox did not start";
    probe_ = std::make_unique<TXProbe>(server_.Display());
    figuren_ = std::make_unique<TChildProcess>(std::vector<std::string>{FIGUREN},
                                               TEnvironment{{"DISPLAY", server_.Display()}});
    window_ = probe_->FindWindow(Caption);
    ASSERT_NE(window_, 0u) << figuren_->ErrorOutput();
  }

  void Run(const std::string& tool, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{tool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(RunToEnd(command, {{"DISPLAY", server_.Display()}}), 0) << tool;
  }
  void Xdotool(const std::vector<std::string>& arguments) { Run("xdotool", arguments); }

  // The button held long enough for the program's loop to see it.
  void PressAt(std::int32_t x, std::int32_t y) {
    Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
             "mousedown", "1", "sleep", "0.2", "mouseup", "1"});
  }

  // The part of the window where the scene lies, as the X server shows it.
  TPicture Shown() {
    return {RunScreen.Width, RunScreen.Height,
            probe_->Pixels(window_, {0, 0, RunScreen.Width, RunScreen.Height})};
  }
  // Pixels under a box that covers the window are the box's: they are left out.
  testing::AssertionResult Shows(TPicture expected, unsigned long coveringBox = 0) {
    TPicture shown;
    const auto matches = [&] {
      shown = Shown();
      if (coveringBox) CopyCovered(coveringBox, expected, shown);
      return shown.Pixels == expected.Pixels;
    };
    if (Eventually(matches)) return testing::AssertionSuccess();
    return SamePicture(shown, expected);
  }
  void CopyCovered(unsigned long box, TPicture& to, const TPicture& from) {
    const TRect client = probe_->ClientBounds(window_);
    const TRect frame = probe_->FrameBounds(box);
    for (std::int32_t y = std::max(frame.Top - client.Top, 0);
         y < std::min(frame.Bottom - client.Top, to.Height); ++y) {
      for (std::int32_t x = std::max(frame.Left - client.Left, 0);
           x < std::min(frame.Right - client.Left, to.Width); ++x) {
        to.Pixels[y * to.Width + x] = from.At(x, y);
      }
    }
  }

  std::optional<int> ExitCode() { return figuren_->Wait(Patience); }

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  std::unique_ptr<TChildProcess> figuren_;
  unsigned long window_ = 0;
};

}  // namespace

TEST_F(FigurenOnDesktop, ClickKeysDoubleClickAndTheClosingBoxConfirmedWithEnter) {
  TExpectedScene expected;
  EXPECT_TRUE(Shows(expected.Running().Picture())) << "the scene, the small circle selected";

  PressAt(450, 350);
  expected.Select(*expected.Square);
  EXPECT_TRUE(Shows(expected.Picture())) << "the square selected";

  Xdotool({"key", "Right", "Right"});
  Xdotool({"type", "7r"});
  expected.Square->MoveBy(10, 0);
  expected.Square->MoveBy(10, 0);
  expected.Square->SetSize(140);
  expected.Square->SetColor(0x0000FF);
  EXPECT_TRUE(Shows(expected.Picture())) << "moved, resized and red";

  // The square's left side, now at x = 420, goes to x = 410.
  const auto struck = std::chrono::steady_clock::now();
  ASSERT_TRUE(StrikeKey(server_.Display(), "Left"));
  while (probe_->Pixel(window_, 410, 370) != 0x0000FF &&
         std::chrono::steady_clock::now() - struck < Patience) {
  }
  const auto latency =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - struck);
  RecordProperty("key_to_pixels_ms", std::to_string(latency.count()));
  std::printf("key to pixels on the X server: %.2f ms\n", latency.count());
  expected.Square->MoveBy(-10, 0);
  EXPECT_TRUE(Shows(expected.Picture())) << "moved back by Left";

  Xdotool({"mousemove", "--window", std::to_string(window_), "700", "550", "click", "--repeat", "2",
           "--delay", "80", "1"});
  const unsigned long box = probe_->FindWindow(BoxCaption);
  ASSERT_NE(box, 0u) << "no closing box";
  // The figures are gone before the box comes; the triangle leaves its right angle's pixel.
  TPicture removed{RunScreen.Width, RunScreen.Height,
                   std::vector<TColor>(RunScreen.Width * RunScreen.Height, clWhite)};
  removed.Pixels[400 * RunScreen.Width + 200] = clBlack;
  EXPECT_TRUE(Shows(removed, box));
  const TRect client = probe_->ClientBounds(window_);
  EXPECT_TRUE(Eventually([&] {
    const TRect frame = probe_->FrameBounds(box);
    return frame.Left == client.Width() - 110 && frame.Top == client.Height() - 80;
  })) << "the box's top-left corner at the window's client size less (110, 80)";

  Xdotool({"key", "Return"});
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(figuren_->ErrorOutput(), "");
}

TEST_F(FigurenOnDesktop, EscShowsItsBoxAndEndsWithTheFiguresLeftStanding) {
  TExpectedScene expected;
  EXPECT_TRUE(Shows(expected.Running().Picture()));
  Xdotool({"key", "Escape"});
  const unsigned long box = probe_->FindWindow(BoxCaption);
  ASSERT_NE(box, 0u) << "no box for Esc";
  EXPECT_TRUE(Shows(expected.Picture(), box));
  Xdotool({"key", "Return"});
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(FigurenOnDesktop, ClosingTheWindowEndsAtOnce) {
  EXPECT_TRUE(Shows(TExpectedScene().Running().Picture()));
  Run("wmctrl", {"-c", Caption});
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(probe_->FindWindow(BoxCaption, std::chrono::milliseconds(0)), 0u) << "a box";
}

// What the window manager and the user do to a window while the program runs: the picture is
// kept, since the window's content is repainted from the program's surface.
TEST_F(FigurenOnDesktop, KeepsItsPictureWhenMinimisedCoveredAndResized) {
  TExpectedScene expected;
  const TPicture scene = expected.Running().Picture();
  ASSERT_TRUE(Shows(scene));

  Xdotool({"windowminimize", "--sync", std::to_string(window_)});
  ASSERT_TRUE(Eventually([&] { return !probe_->IsShown(window_); }));
  Xdotool({"windowactivate", "--sync", std::to_string(window_)});
  EXPECT_TRUE(Eventually([&] { return probe_->IsShown(window_); }));
  EXPECT_TRUE(Shows(scene)) << "restored";

  const TRect client = probe_->ClientBounds(window_);
  const unsigned long cover =
      probe_->Cover({client.Left + 20, client.Top + 20, client.Left + 600, client.Top + 500});
  // The black cover over the large circle's white middle.
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window_, 300, 200) == clBlack; }));
  probe_->Uncover(cover);
  EXPECT_TRUE(Shows(scene)) << "uncovered";

  Run("wmctrl",
      {"-i", "-r", std::to_string(window_), "-b", "remove,maximized_vert,maximized_horz"});
  EXPECT_TRUE(Eventually([&] { return probe_->FrameBounds(window_) == probe_->WorkArea(); }));
  EXPECT_TRUE(Shows(scene)) << "fitted to the work area again";

  // Still alive and answering: the square is selected and moved.
  PressAt(450, 350);
  Xdotool({"key", "Right"});
  expected.Select(*expected.Square);
  expected.Square->MoveBy(10, 0);
  EXPECT_TRUE(Shows(expected.Picture()));
}

TEST_F(FigurenOnDesktop, LosingTheXServerEndsWithOneLineAndAnErrorCode) {
  ASSERT_TRUE(Shows(TExpectedScene().Running().Picture()));
  const std::string display = server_.Display();
  probe_.reset();
  server_.Kill();
  EXPECT_EQ(ExitCode(), 1);
  EXPECT_EQ(figuren_->ErrorOutput(),
            "malorix: lost the connection to the X server on display \"" + display + "\"\n");
}

// The boxes draw their text with the kit's own glyphs, so they show where the toolkit finds no
// fonts at all (an empty fontconfig setup), whichever way the run ends with one.
TEST(FigurenWithoutFonts, ShowsItsBoxWithTextAndEndsWithZero) {
  for (const char* ending : {"Escape", "double click"}) {
    TXServer server;
    ASSERT_FALSE(server.Display().empty());
    TXProbe probe(server.Display());
    TChildProcess figuren({FIGUREN},
                          {{"DISPLAY", server.Display()}, {"FONTCONFIG_FILE", NO_FONTS}});
    const unsigned long window = probe.FindWindow(Caption);
    ASSERT_NE(window, 0u) << figuren.ErrorOutput();
    if (std::string(ending) == "Escape") {
      ASSERT_EQ(RunToEnd({"xdotool", "key", "Escape"}, {{"DISPLAY", server.Display()}}), 0);
    } else {
      ASSERT_EQ(RunToEnd({"xdotool", "mousemove", "--window", std::to_string(window), "700", "550",
                          "click", "--repeat", "2", "--delay", "80", "1"},
                         {{"DISPLAY", server.Display()}}),
                0);
    }
    const unsigned long box = probe.FindWindow(BoxCaption, std::chrono::seconds(5));
    ASSERT_NE(box, 0u) << ending << ": no box; " << figuren.ErrorOutput();
    // Dark pixels of the text on the box's grey.
    const auto textPixels = [&] {
      const TRect client = probe.ClientBounds(box);
      const std::vector<TColor> pixels = probe.Pixels(box, {0, 0, client.Width(), client.Height()});
      return std::count_if(pixels.begin(), pixels.end(), [](TColor c) { return c == clBlack; });
    };
    EXPECT_TRUE(Eventually([&] { return textPixels() > 20; })) << ending;
    ASSERT_EQ(RunToEnd({"xdotool", "key", "Return"}, {{"DISPLAY", server.Display()}}), 0);
    EXPECT_EQ(figuren.Wait(Patience), 0) << ending;
    EXPECT_EQ(figuren.ErrorOutput(), "") << ending;
  }
}
