// The mouse on a real X server: presses, moves and releases in client coordinates, also outside
// the window while a button is held, and the double click by the desktop's rule. (The wheel is a
// row of the table of behaviours.)
#include "DesktopFixture.h"

using MouseTest = DesktopTest;

using TLines = std::vector<std::string>;

TEST_F(MouseTest, ClickGivesPressAndReleaseAndNoMoveAfterIt) {
  StartDemo();
  PointAt(100, 50);
  Xdotool({"click", "1"});
  // The whole list is compared, so a stray move after the press or the release would fail the
  // test.
  EXPECT_EQ(Events(), (TLines{"move 100 50", "down 0 100 50 8", "up 0 100 50 0"}));
}

TEST_F(MouseTest, RightAndMiddleButtonsAreTold) {
  StartDemo();
  PointAt(20, 30);
  Xdotool({"click", "3"});
  Xdotool({"click", "2"});
  // X numbers the right button 3 and the middle one 2; the program reports them as 1 and 2, with
  // 16 and 32 as the last number of the press.
  EXPECT_EQ(Events(), (TLines{"move 20 30", "down 1 20 30 16", "up 1 20 30 0", "down 2 20 30 32",
                              "up 2 20 30 0"}));
}

TEST_F(MouseTest, DragOutOfTheWindowGoesOnReportingPositions) {
  // A panel above the window leaves room outside it.
  probe_->ReserveTop(30);
  StartDemo();
  // PointAt takes client coordinates but xdotool's mousemove takes screen ones, so the client
  // area's place is needed to convert between them.
  const TRect client = probe_->ClientBounds(window_);
  PointAt(50, 50);
  Xdotool({"mousedown", "1"});
  Xdotool({"mousemove", "70", "10"});
  Xdotool({"mouseup", "1"});
  // The expected position is relative to the client area and so negative above it: with the client
  // area at 0, 30, the screen point 70, 10 becomes "70 -20".
  const std::string outside =
      std::to_string(70 - client.Left) + " " + std::to_string(10 - client.Top);
  EXPECT_EQ(Events(),
            (TLines{"move 50 50", "down 0 50 50 8", "move " + outside, "up 0 " + outside + " 0"}));
}

struct TClickPair {
  const char* Name;
  // xdotool's button number, not the one in the event lines: "3" comes back as button 1.
  const char* Button;
  int DelayMs;   // from the first click to the second
  int Distance;  // pixels to the right for the second click
  TLines Expected;
};

class DoubleClickTest : public DesktopTest, public ::testing::WithParamInterface<TClickPair> {};

TEST_P(DoubleClickTest, FollowsTheDesktopsRule) {
  const TClickPair& pair = GetParam();
  StartDemo();
  PointAt(200, 200);
  // Takes the move to the starting point out of the log, so that Expected begins with the first
  // press.
  Events();
  Xdotool({"click", pair.Button});
  if (pair.Distance) PointAt(200 + pair.Distance, 200);
  // The sleep is in seconds, hence the division by 1000.0: 100 ms gives 0.1, where an integer
  // division would give 0. Starting xdotool and moving the pointer add to the gap, so DelayMs is
  // its lower limit.
  Xdotool({"sleep", std::to_string(pair.DelayMs / 1000.0), "click", pair.Button});
  EXPECT_EQ(Events(), pair.Expected);
}

// The rows lie on both sides of each limit: 4 pixels still pair and 5 do not, 100 ms pairs and 700
// ms does not. A paired second press carries 72, which is 8 plus 64, after a "dblclick" line;
// right and middle clicks never pair.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DoubleClickTest,
    ::testing::Values(
        TClickPair{"LeftQuick",
                   "1",
                   100,
                   0,
                   {"down 0 200 200 8", "up 0 200 200 0", "dblclick", "down 0 200 200 72",
                    "up 0 200 200 0"}},
        TClickPair{"LeftWithinFourPixels",
                   "1",
                   100,
                   4,
                   {"down 0 200 200 8", "up 0 200 200 0", "move 204 200", "dblclick",
                    "down 0 204 200 72", "up 0 204 200 0"}},
        TClickPair{"LeftTooSlow",
                   "1",
                   700,
                   0,
                   {"down 0 200 200 8", "up 0 200 200 0", "down 0 200 200 8", "up 0 200 200 0"}},
        TClickPair{"LeftTooFar",
                   "1",
                   100,
                   5,
                   {"down 0 200 200 8", "up 0 200 200 0", "move 205 200", "down 0 205 200 8",
                    "up 0 205 200 0"}},
        TClickPair{"Right",
                   "3",
                   100,
                   0,
                   {"down 1 200 200 16", "up 1 200 200 0", "down 1 200 200 16", "up 1 200 200 0"}},
        TClickPair{"Middle",
                   "2",
                   100,
                   0,
                   {"down 2 200 200 32", "up 2 200 200 0", "down 2 200 200 32", "up 2 200 200 0"}}),
    [](const ::testing::TestParamInfo<TClickPair>& info) { return info.param.Name; });

TEST_F(MouseTest, ThirdQuickClickIsASinglePressAgain) {
  StartDemo();
  PointAt(200, 200);
  Events();
  Xdotool({"click", "--repeat", "3", "--delay", "100", "1"});
  // The second click uses up the pair, so the third, though just as quick, carries 8 again and not
  // 72.
  EXPECT_EQ(Events(), (TLines{"down 0 200 200 8", "up 0 200 200 0", "dblclick", "down 0 200 200 72",
                              "up 0 200 200 0", "down 0 200 200 8", "up 0 200 200 0"}));
}
