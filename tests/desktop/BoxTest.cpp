// Message boxes on a real X server: placed or centred, closed by OK, Enter, Space or Esc, modal
// while the window behind goes on repainting, the error icon, and texts in UTF-8.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DesktopFixture.h"

class BoxTest : public DesktopTest {
 protected:
  // Asks the demo for a box and waits for it to be shown and placed.
  unsigned long OpenBox(const std::string& command) {
    demo_->Write(command + "\n");
    const unsigned long box = probe_->FindWindow(BoxCaption);
    EXPECT_NE(box, 0u);
    Eventually([&] {
      return probe_->IsShown(box) && probe_->FrameBounds(box) != probe_->ClientBounds(box);
    });
    return box;
  }
  TPoint FrameCorner(unsigned long box) {
    const TRect frame = probe_->FrameBounds(box);
    return {frame.Left, frame.Top};
  }
  // Twice the centre of a window's inside, to stay in whole pixels.
  TPoint DoubleCentre(unsigned long window) {
    const TRect inside = probe_->ClientBounds(window);
    return {inside.Left + inside.Right, inside.Top + inside.Bottom};
  }
};

TEST_F(BoxTest, HasItsTopLeftCornerAtThePositionAndClosesOnEnter) {
  StartDemo();
  const unsigned long box = OpenBox("box 300 200");
  EXPECT_EQ(probe_->Title(box), BoxCaption);
  EXPECT_EQ(FrameCorner(box), (TPoint{300, 200}));
  Xdotool({"key", "Return"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
  EXPECT_TRUE(Eventually([&] { return !probe_->Exists(box); }));
  EXPECT_TRUE(Events().empty());
}

TEST_F(BoxTest, IsAFixedSizeDialogOfTheProgramsWindow) {
  StartDemo();
  const unsigned long box = OpenBox("box -1 -1");
  EXPECT_EQ(probe_->TransientFor(box), window_);
  EXPECT_EQ(probe_->AtomNames(box, "_NET_WM_WINDOW_TYPE"),
            std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
  // Both windows of the program's own class, named as the executable.
  EXPECT_EQ(probe_->WindowClass(window_), "desktop_demo/Desktop_demo");
  EXPECT_EQ(probe_->WindowClass(box), "desktop_demo/Desktop_demo");
  const std::vector<std::string> actions = probe_->AtomNames(box, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_NE(std::find(actions.begin(), actions.end(), "_NET_WM_ACTION_CLOSE"), actions.end());
  for (const char* action :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
    EXPECT_EQ(std::find(actions.begin(), actions.end(), action), actions.end()) << action;
  Xdotool({"key", "Return"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
}

TEST_F(BoxTest, IsCentredOnItsWindowsInsideInEachDirectionWithANegativeCoordinate) {
  StartDemo();
  const TPoint window = DoubleCentre(window_);
  struct TCase {
    const char* Command;
    bool CentredX, CentredY;
    TPoint Corner;
  };
  for (const TCase& c :
       {TCase{"box -1 -1", true, true, {}}, TCase{"box -1 150", true, false, {0, 150}},
        TCase{"box 150 -5", false, true, {150, 0}}}) {
    const unsigned long box = OpenBox(c.Command);
    // The box may move once more when the window manager's frame differs from the guess.
    const auto placed = [&] {
      const TPoint centre = DoubleCentre(box), corner = FrameCorner(box);
      return (c.CentredX ? std::abs(centre.X - window.X) <= 1 : corner.X == c.Corner.X) &&
             (c.CentredY ? std::abs(centre.Y - window.Y) <= 1 : corner.Y == c.Corner.Y);
    };
    EXPECT_TRUE(Eventually(placed))
        << c.Command << ": inside " << DoubleCentre(box).X << "," << DoubleCentre(box).Y
        << " twice centred, corner " << FrameCorner(box).X << "," << FrameCorner(box).Y;
    Xdotool({"key", "Return"});
    EXPECT_TRUE(LinesUntil("boxed").empty());
    ASSERT_TRUE(Eventually([&] { return !probe_->Exists(box); }));
  }
}

TEST_F(BoxTest, ClosesOnSpaceEscapeAndTheOkButtonAndTheKeysGoNoFurther) {
  StartDemo();
  for (const char* key : {"space", "Escape", "KP_Enter"}) {
    OpenBox("box -1 -1");
    Xdotool({"key", key});
    EXPECT_TRUE(LinesUntil("boxed").empty()) << key;
  }
  const unsigned long box = OpenBox("box 400 300");
  const TRect client = probe_->ClientBounds(box);
  // The OK button sits at the bottom in the middle.
  Xdotool({"mousemove", std::to_string(client.Left + client.Width() / 2),
           std::to_string(client.Bottom - 25), "click", "1"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
  // The main window saw none of it, only the pointer passing over it afterwards.
  for (const std::string& line : Events()) EXPECT_EQ(line.rfind("move", 0), 0u) << line;
}

TEST_F(BoxTest, MainWindowTakesNoInputMeanwhileButRepaints) {
  StartDemo();
  demo_->Write("fill 100 100 300 200 FF0000\n");
  EXPECT_TRUE(LinesUntil("filled").empty());
  const unsigned long box = OpenBox("box 700 500");
  // Clicks and keys at the window behind the box reach nobody.
  PointAt(150, 150);
  Xdotool({"click", "1", "key", "a"});
  // Covered and uncovered, the window behind shows its content again.
  const TRect client = probe_->ClientBounds(window_);
  const unsigned long cover =
      probe_->Cover({client.Left + 50, client.Top + 50, client.Left + 400, client.Top + 300});
  ASSERT_TRUE(Eventually([&] { return probe_->Pixel(window_, 150, 150) != 0x0000FF; }));
  probe_->Uncover(cover);
  EXPECT_TRUE(Eventually([&] { return probe_->Pixel(window_, 150, 150) == 0x0000FF; }));
  EXPECT_TRUE(probe_->Exists(box));
  Xdotool({"key", "Escape"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
  EXPECT_TRUE(Events().empty());
}

TEST_F(BoxTest, ShowsTheErrorIconForErrorsOnly) {
  StartDemo();
  const auto redPixels = [&](unsigned long box) {
    const TRect client = probe_->ClientBounds(box);
    int count = 0;
    for (TColor c : probe_->Pixels(box, {0, 0, client.Width(), client.Height()}))
      count += (c & 0xFF) > 0xB0 && ((c >> 8) & 0xFF) < 0x50 && ((c >> 16) & 0xFF) < 0x50;
    return count;
  };
  const unsigned long error = OpenBox("error");
  EXPECT_GT(redPixels(error), 300);
  Xdotool({"key", "Return"});
  EXPECT_TRUE(LinesUntil("boxed").empty());
  ASSERT_TRUE(Eventually([&] { return !probe_->Exists(error); }));
  const unsigned long plain = OpenBox("box -1 -1");
  EXPECT_EQ(redPixels(plain), 0);
}

TEST_F(BoxTest, ShowsATextInUtf8AsInWindows1252) {
  StartDemo();
  std::vector<TColor> shown[2];
  for (int i = 0; i < 2; ++i) {
    const unsigned long box = OpenBox(i == 0 ? "text utf8" : "text cp1252");
    const TRect client = probe_->ClientBounds(box);
    shown[i] = probe_->Pixels(box, {0, 0, client.Width(), client.Height()});
    Xdotool({"key", "Return"});
    EXPECT_TRUE(LinesUntil("boxed").empty());
    ASSERT_TRUE(Eventually([&] { return !probe_->Exists(box); }));
  }
  EXPECT_FALSE(shown[0].empty());
  EXPECT_TRUE(shown[0] == shown[1]) << "the two texts' boxes differ";
}
