// figuren.exe under Wine, driven by xdotool as a user would: the pixels of its window, read back
// from the X server, against the scene drawn here on the headless backend by the figures; its
// boxes, its exit code.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "WineSession.h"
#include "tests/app/ExpectedScene.h"
#include "tests/app/KeyStroke.h"

namespace {
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr const char* BoxCaption = "Malorix";
constexpr std::chrono::seconds Patience{20};

class FigurenOnWine : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wine_.Ready()) << "Xvfb or wineserver did not start";
    figuren_ = wine_.Start(FIGUREN_EXE);
    window_ = wine_.Probe().FindWindow(Caption, Patience);
    ASSERT_NE(window_, 0u) << figuren_->ErrorOutput();
    ASSERT_TRUE(
        Eventually([&] { return !(client_ = wine_.ClientOf(window_)).IsEmpty(); }, Patience));
    ASSERT_GE(client_.Width(), RunScreen.Width);
    ASSERT_GE(client_.Height(), RunScreen.Height);
  }
  void TearDown() override {
    // A test that failed half-way leaves no program behind for the next one.
    if (figuren_ && !figuren_->Wait(std::chrono::milliseconds(0))) {
      wine_.Run({"wineserver", "-k"});
      wine_.Run({"wineserver", "-p"});
    }
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(wine_.Run(command), 0);
  }
  std::string X(std::int32_t x) { return std::to_string(client_.Left + x); }
  std::string Y(std::int32_t y) { return std::to_string(client_.Top + y); }
  // The button held long enough for the program's loop to see it.
  void PressAt(std::int32_t x, std::int32_t y) {
    Xdotool({"mousemove", X(x), Y(y), "mousedown", "1", "sleep", "0.2", "mouseup", "1"});
  }

  // The scene's part of the client area; pixels under a box are the box's and left out.
  testing::AssertionResult Shows(TPicture expected, unsigned long box = 0) {
    const TRect scene{client_.Left, client_.Top, client_.Left + RunScreen.Width,
                      client_.Top + RunScreen.Height};
    TPicture shown;
    const auto matches = [&] {
      shown = wine_.Shown(scene);
      if (box) {
        const TRect covered = wine_.Probe().ClientBounds(box).Intersect(scene);
        for (std::int32_t y = covered.Top; y < covered.Bottom; ++y)
          for (std::int32_t x = covered.Left; x < covered.Right; ++x)
            expected.Pixels[(y - scene.Top) * expected.Width + x - scene.Left] =
                shown.At(x - scene.Left, y - scene.Top);
      }
      return shown.Pixels == expected.Pixels;
    };
    if (Eventually(matches, Patience)) return testing::AssertionSuccess();
    return SamePicture(shown, expected);
  }

  std::optional<int> ExitCode() { return figuren_->Wait(Patience); }

  TWineSession& wine_ = TWineSession::Get();
  std::unique_ptr<TChildProcess> figuren_;
  unsigned long window_ = 0;
  TRect client_;
};
}  // namespace

TEST(FigurenOnWineWithoutDisplay, EndsWithOneLineAndAnErrorCode) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready());
  auto figuren = wine.Start(FIGUREN_EXE, false);
  // Before any other test: once Wine's desktop runs on the display, a program started without
  // one may still reach it.
  const std::optional<int> exitCode = figuren->Wait(Patience);
  ASSERT_TRUE(exitCode) << "still running without a window";
  EXPECT_EQ(*exitCode, 1);
  EXPECT_THAT(figuren->ErrorOutput(),
              testing::HasSubstr("malorix: there is no display to start the program on"));
}

TEST_F(FigurenOnWine, SelectMoveColourDoubleClickAndTheClosingBoxConfirmedWithEnter) {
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

  Xdotool({"mousemove", X(700), Y(550), "click", "--repeat", "2", "--delay", "80", "1"});
  const unsigned long box = wine_.Probe().FindWindow(BoxCaption, Patience);
  ASSERT_NE(box, 0u) << "no closing box";
  // The figures are gone before the box comes; the triangle leaves its right angle's pixel.
  TPicture removed{RunScreen.Width, RunScreen.Height,
                   std::vector<TColor>(RunScreen.Width * RunScreen.Height, clWhite)};
  removed.Pixels[400 * RunScreen.Width + 200] = clBlack;
  EXPECT_TRUE(Shows(removed, box));
  EXPECT_TRUE(Eventually([&] {
    const TRect frame = wine_.Probe().ClientBounds(box);
    return frame.Left == client_.Width() - 110 && frame.Top == client_.Height() - 80;
  })) << "the box's top-left corner at the window's client size less (110, 80)";

  Xdotool({"key", "Return"});
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(FigurenOnWine, EscShowsItsBoxAndEndsWithTheFiguresLeftStanding) {
  TExpectedScene expected;
  EXPECT_TRUE(Shows(expected.Running().Picture()));
  Xdotool({"key", "Escape"});
  const unsigned long box = wine_.Probe().FindWindow(BoxCaption, Patience);
  ASSERT_NE(box, 0u) << "no box for Esc";
  EXPECT_TRUE(Shows(expected.Picture(), box));
  Xdotool({"key", "Return"});
  EXPECT_EQ(ExitCode(), 0);
}

TEST_F(FigurenOnWine, TheCloseButtonEndsAtOnce) {
  EXPECT_TRUE(Shows(TExpectedScene().Running().Picture()));
  // The close button is the last of the caption's three, drawn by Wine at the frame's corner.
  const TRect frame = wine_.Probe().ClientBounds(window_);
  Xdotool({"mousemove", std::to_string(frame.Right - 15), std::to_string(frame.Top + 12), "click",
           "1"});
  EXPECT_EQ(ExitCode(), 0);
  EXPECT_EQ(wine_.Probe().FindWindow(BoxCaption, std::chrono::milliseconds(0)), 0u) << "a box";
}

TEST_F(FigurenOnWine, KeepsItsPictureWhenMinimisedAndRestored) {
  TExpectedScene expected;
  const TPicture scene = expected.Running().Picture();
  ASSERT_TRUE(Shows(scene));
  // Minimised and restored through the window's own menu, Alt+Space. Minimised, the desktop
  // shows where the large circle's white middle was.
  Xdotool({"key", "alt+space", "sleep", "0.3", "key", "n"});
  ASSERT_TRUE(Eventually([&] { return wine_.Shown(client_).At(300, 200) != clWhite; }, Patience));
  Xdotool({"key", "alt+space", "sleep", "0.3", "key", "r"});
  EXPECT_TRUE(Shows(scene)) << "restored";
  PressAt(450, 350);
  Xdotool({"key", "Right"});
  expected.Select(*expected.Square);
  expected.Square->MoveBy(10, 0);
  EXPECT_TRUE(Shows(expected.Picture())) << "still answering";
}
