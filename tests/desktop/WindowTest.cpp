// The form's window on a real X server: caption, maximised over the work area, white, what is
// drawn shown whole, never half a command, and repainted after being covered, kept fitted to the
// work area, and the close request.
#include <algorithm>
#include <cstdio>

#include "DesktopFixture.h"

namespace {
constexpr TColor Red = 0x0000FF;
constexpr TRect RedArea{100, 100, 300, 200};

bool AllOf(const std::vector<TColor>& pixels, TColor color) {
  return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(),
                                        [color](TColor pixel) { return pixel == color; });
}
}  // namespace

class WindowTest : public DesktopTest {
 protected:
  // The demo's red rectangle, and a sample of white beside it.
  bool ShowsRedArea() {
    return AllOf(probe_->Pixels(window_, RedArea), Red) &&
           probe_->Pixel(window_, RedArea.Left - 1, RedArea.Top) == clWhite &&
           probe_->Pixel(window_, RedArea.Right, RedArea.Bottom - 1) == clWhite;
  }
  void DrawRedArea() {
    demo_->Write("fill 100 100 300 200 FF0000\n");
    EXPECT_TRUE(LinesUntil("filled").empty());
  }
};

TEST_F(WindowTest, OpensCaptionedAndMaximisedOverTheWorkArea) {
  // A panel makes the work area differ from the screen.
  probe_->ReserveTop(30);
  const TRect work = probe_->WorkArea();
  ASSERT_EQ(work, (TRect{0, 30, 1280, 1024}));
  const TSize reported = StartDemo();
  EXPECT_EQ(probe_->Title(window_), DemoCaption);
  EXPECT_TRUE(probe_->IsMaximized(window_));
  EXPECT_EQ(probe_->FrameBounds(window_), work);
  const TRect client = probe_->ClientBounds(window_);
  EXPECT_EQ(reported, (TSize{client.Width(), client.Height()}));
}

TEST_F(WindowTest, IsWhiteAllOver) {
  const TSize size = StartDemo();
  EXPECT_TRUE(AllOf(probe_->Pixels(window_, {0, 0, size.Width, size.Height}), clWhite));
}

TEST_F(WindowTest, ShowsADrawingBeforeABoxBlocksTheProgram) {
  StartDemo();
  // No pump between the drawing and the box: the box itself shows what waits.
  demo_->Write("fill 100 100 300 200 FF0000\nbox 700 600\n");
  EXPECT_TRUE(LinesUntil("filled").empty());
  ASSERT_NE(probe_->FindWindow(BoxCaption), 0u);
  EXPECT_TRUE(Eventually([&] { return ShowsRedArea(); }, std::chrono::seconds(2)));
  Xdotool({"key", "Return"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
}

TEST_F(WindowTest, NeverShowsACommandHalfDone) {
  StartDemo();
  // A red square moved to and fro, each move a command of two steps: one read of the server
  // sees both places at one moment, which must never be both white (hidden, not yet drawn) nor
  // both red.
  demo_->Write("fill 0 0 200 200 FF0000\n");
  EXPECT_TRUE(LinesUntil("filled").empty());
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window_, 100, 100) == Red; }));
  demo_->Write("flip 5000\n");
  int halfDone = 0, reads = 0, leftSeen = 0, rightSeen = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<TColor> row = probe_->Pixels(window_, {100, 100, 301, 101});
    if (row.size() != 201) continue;
    const bool left = row.front() == Red, right = row.back() == Red;
    ++reads;
    halfDone += left == right;
    leftSeen += left && !right;
    rightSeen += right && !left;
    if (reads >= 1000 && leftSeen && rightSeen) break;
  }
  EXPECT_EQ(halfDone, 0) << "of " << reads << " reads";
  EXPECT_TRUE(leftSeen && rightSeen) << "the square never moved on the screen";
  EXPECT_TRUE(LinesUntil("flipped").empty());
}

TEST_F(WindowTest, RepaintsFromTheSurfaceWhenUncovered) {
  StartDemo();
  DrawRedArea();
  ASSERT_TRUE(Eventually([&] { return ShowsRedArea(); }));
  const TRect client = probe_->ClientBounds(window_);
  const unsigned long cover =
      probe_->Cover({client.Left + 50, client.Top + 50, client.Left + 400, client.Top + 300});
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window_, 150, 150) != Red; }));
  probe_->Uncover(cover);
  EXPECT_TRUE(Eventually([&] { return ShowsRedArea(); }));
}

TEST_F(WindowTest, RepaintsFromTheSurfaceWhenRestored) {
  StartDemo();
  DrawRedArea();
  Xdotool({"windowminimize", "--sync", std::to_string(window_)});
  ASSERT_TRUE(Eventually([&] { return !probe_->IsShown(window_); }));
  Xdotool({"windowactivate", "--sync", std::to_string(window_)});
  EXPECT_TRUE(Eventually([&] { return probe_->IsShown(window_) && ShowsRedArea(); }));
}

TEST_F(WindowTest, RepaintsEveryRowOfTheWholeWindow) {
  // Bands of 50 rows, each of its own colour: the repaint after the restore goes in strips
  // of a few hundred rows, whose edges fall inside bands.
  const TSize size = StartDemo();
  std::vector<TColor> expected;
  for (std::int32_t top = 0, band = 1; top < size.Height; top += 50, ++band) {
    const std::uint32_t rgb = 0x0B0705u * static_cast<std::uint32_t>(band);
    char line[64];
    std::snprintf(line, sizeof line, "fill 0 %d %d %d %06X\n", top, size.Width, top + 50, rgb);
    demo_->Write(line);
    EXPECT_TRUE(LinesUntil("filled").empty());
    const TColor color = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    const std::int32_t rows = std::min(50, size.Height - top);
    expected.insert(expected.end(), static_cast<std::size_t>(rows) * size.Width, color);
  }
  const TRect whole{0, 0, size.Width, size.Height};
  ASSERT_TRUE(Eventually([&] { return probe_->Pixels(window_, whole) == expected; }));
  Xdotool({"windowminimize", "--sync", std::to_string(window_)});
  ASSERT_TRUE(Eventually([&] { return !probe_->IsShown(window_); }));
  Xdotool({"windowactivate", "--sync", std::to_string(window_)});
  EXPECT_TRUE(Eventually(
      [&] { return probe_->IsShown(window_) && probe_->Pixels(window_, whole) == expected; }));
}

TEST_F(WindowTest, IsFittedToTheWorkAreaAgainWhenRestoredToItsNormalSize) {
  StartDemo();
  DrawRedArea();
  // The window manager gives it back the normal bounds, 5, 5, screen - 20, screen - 74...
  ASSERT_EQ(RunToEnd({"wmctrl", "-i", "-r", std::to_string(window_), "-b",
                      "remove,maximized_vert,maximized_horz"},
                     {{"DISPLAY", server_.Display()}}),
            0);
  ASSERT_TRUE(Eventually([&] { return !probe_->IsMaximized(window_); }));
  // ...and the form, aligned to the client area of the desktop, takes the work area again.
  EXPECT_TRUE(Eventually([&] { return probe_->FrameBounds(window_) == probe_->WorkArea(); }));
  EXPECT_TRUE(Eventually([&] { return ShowsRedArea(); }));
}

TEST_F(WindowTest, KeepsThePictureThroughAnyResize) {
  StartDemo();
  DrawRedArea();
  constexpr TRect Far{900, 700, 1000, 800};
  demo_->Write("fill 900 700 1000 800 FF0000\n");
  EXPECT_TRUE(LinesUntil("filled").empty());
  const auto showsBoth = [&] {
    return ShowsRedArea() && AllOf(probe_->Pixels(window_, Far), Red) &&
           probe_->Pixel(window_, Far.Left - 1, Far.Top) == clWhite;
  };
  ASSERT_TRUE(Eventually(showsBoth));
  const std::string id = std::to_string(window_);
  ASSERT_EQ(RunToEnd({"wmctrl", "-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"},
                     {{"DISPLAY", server_.Display()}}),
            0);
  ASSERT_TRUE(Eventually([&] { return !probe_->IsMaximized(window_); }));
  // Too small for the far rectangle, then far too large for any screen; each time the window
  // manager or the form fits it back to the work area.
  ASSERT_EQ(RunToEnd({"wmctrl", "-i", "-r", id, "-e", "0,100,100,400,300"},
                     {{"DISPLAY", server_.Display()}}),
            0);
  EXPECT_TRUE(Eventually([&] { return probe_->FrameBounds(window_) == probe_->WorkArea(); }));
  EXPECT_TRUE(Eventually(showsBoth));
  Xdotool({"windowsize", id, "32767", "32767"});
  EXPECT_TRUE(Eventually([&] { return probe_->FrameBounds(window_) == probe_->WorkArea(); }));
  EXPECT_TRUE(Eventually(showsBoth));
  EXPECT_FALSE(demo_->Wait(std::chrono::milliseconds(0))) << demo_->ErrorOutput();
}

TEST_F(WindowTest, CloseRequestGoesToTheFormWhichEndsTheRun) {
  StartDemo();
  ASSERT_EQ(
      RunToEnd({"wmctrl", "-i", "-c", std::to_string(window_)}, {{"DISPLAY", server_.Display()}}),
      0);
  EXPECT_TRUE(LinesUntil("close").empty());
  EXPECT_EQ(demo_->Wait(std::chrono::seconds(10)), 0);
}

TEST_F(WindowTest, EscapeIsAKeyAndNeverClosesTheWindow) {
  StartDemo();
  Xdotool({"key", "Escape"});
  EXPECT_EQ(Events(), (std::vector<std::string>{"keydown 27 0", "keypress 27"}));
  EXPECT_TRUE(probe_->IsShown(window_));
  EXPECT_FALSE(demo_->Wait(std::chrono::milliseconds(0)));
}
