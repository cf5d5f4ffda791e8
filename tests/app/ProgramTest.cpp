// The figure program through scripted runs of the real figuren-script: what the window shows,
// pixel for pixel, after the user's input, against the same scene drawn here by the figures, and
// how each run ends.
#include <functional>
#include <ostream>
#include <string>

#include "ScriptLines.h"
#include "ScriptedFiguren.h"

using Program = ScriptedFiguren;

// Compares the whole window with the replayed scene first, then checks single pixels against plain
// numbers, so a drawing error shared by the program and the replay can still show.
TEST_F(Program, StartsWithTheSceneAndTheSmallCircleSelected) {
  const TFigurenRun run = Run(Settle + "snapshot start.png\n" + DoubleClickToEnd);
  // The log must match as a whole, so an extra box or another way of ending fails here before the
  // pictures are compared.
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture start = Snapshot("start.png");
  // The temporary scene lives to the end of this expression, so the reference that Running returns
  // still holds when Picture is called on it.
  EXPECT_TRUE(SamePicture(start, TExpectedScene().Running().Picture()));
  // A few pixels by the drawing rules alone: each figure's outline, black, where it begins.
  EXPECT_EQ(start.At(200, 200), clBlack) << "large circle, leftmost";
  // Centre 300 less radius 100 puts the leftmost outline pixel at 200; white at 199 shows that the
  // outline reaches no further out.
  EXPECT_EQ(start.At(199, 200), clWhite) << "large circle, plain";
  EXPECT_EQ(start.At(400, 300), clBlack) << "square, top left";
  // The square starts at (400, 300) and is 100 wide, so its last column is 400 + 100 - 1 = 499 and
  // its last row 399.
  EXPECT_EQ(start.At(499, 399), clBlack) << "square, bottom right";
  // Create took the height before the width: 400 + 150 - 1 = 549 across and 50 + 50 - 1 = 99 down.
  EXPECT_EQ(start.At(549, 99), clBlack) << "rectangle, 150 wide and 50 high";
  EXPECT_EQ(start.At(550, 99), clWhite);
  EXPECT_EQ(start.At(200, 400), clBlack) << "triangle, right angle";
  EXPECT_EQ(start.At(300, 400), clWhite) << "triangle, right tip";
}

namespace {
// One case pairs the input with the same steps on the expected scene. Script is followed directly
// by a snapshot line, so it must end in a newline and leave the program settled.
struct TSelection {
  std::string Name;
  // Clicks, then the press that decides.
  std::string Script;
  // Receives a scene on which Running has already selected the small circle, so it adds just what
  // the script changes after that.
  std::function<void(TExpectedScene&)> Expected;
};

// GoogleTest finds this by the argument's namespace and prints the name when a case fails, instead
// of the raw bytes of the struct.
void PrintTo(const TSelection& selection, std::ostream* out) {
  *out << selection.Name;
}

// Built before main runs. PressAt reads Settle, which is safe to use here because that inline
// variable is defined earlier, in the included header.
const TSelection Selections[] = {
    {"Square", PressAt(450, 350), [](TExpectedScene& s) { s.Select(*s.Square); }},
    {"Rectangle", PressAt(475, 75), [](TExpectedScene& s) { s.Select(*s.Rectangle); }},
    {"Triangle", PressAt(220, 380), [](TExpectedScene& s) { s.Select(*s.Triangle); }},
    {"LargeCircle", PressAt(300, 200), [](TExpectedScene& s) { s.Select(*s.LargeCircle); }},
    {"SmallCircleAgain", PressAt(300, 200) + PressAt(100, 100),
     [](TExpectedScene& s) {
       s.Select(*s.LargeCircle);
       s.Select(*s.SmallCircle);
     }},
    {"BackgroundKeepsTheSelection", PressAt(450, 350) + PressAt(700, 550),
     [](TExpectedScene& s) { s.Select(*s.Square); }},
    {"JustOutsideTheSquareKeepsTheSelection", PressAt(501, 350), [](TExpectedScene&) {}},
    // Where figures overlap, the one tested last wins: Triangle, Square, Rectangle, LargeCircle,
    // SmallCircle, from last to first. Before the decisive press another figure is selected.
    {"LargeCircleOverSmallCircle",
     Repeat("key Right", 20) + Repeat("key Down", 10) + Settle + PressAt(300, 200),
     [](TExpectedScene& s) {
       // Twenty steps of 10 right and ten down take the centre from (100, 100) to (300, 200), the
       // large circle's own centre, so the press there falls inside both.
       for (int i = 0; i < 20; ++i) s.SmallCircle->MoveBy(10, 0);
       for (int i = 0; i < 10; ++i) s.SmallCircle->MoveBy(0, 10);
       s.Select(*s.LargeCircle);
     }},
    {"RectangleOverLargeCircle",
     PressAt(475, 75) + Repeat("key Down", 10) + Repeat("key Left", 5) + Settle +
         PressAt(250, 200) + PressAt(360, 180),
     [](TExpectedScene& s) {
       // The rectangle's corner goes from (400, 50) to (350, 150). The press at (250, 200) misses
       // it and selects the large circle; the one at (360, 180) is inside both figures.
       s.Select(*s.Rectangle);
       for (int i = 0; i < 10; ++i) s.Rectangle->MoveBy(0, 10);
       for (int i = 0; i < 5; ++i) s.Rectangle->MoveBy(-10, 0);
       s.Select(*s.LargeCircle);
       s.Select(*s.Rectangle);
     }},
    {"SquareOverRectangle", PressAt(475, 75) + Repeat("key Down", 25) + Settle + PressAt(450, 320),
     [](TExpectedScene& s) {
       // Moving down 250 puts the rectangle over rows 300 to 349 and columns 400 to 549, so (450,
       // 320) lies in it and in the square.
       s.Select(*s.Rectangle);
       for (int i = 0; i < 25; ++i) s.Rectangle->MoveBy(0, 10);
       s.Select(*s.Square);
     }},
    {"TriangleOverSquare",
     PressAt(220, 380) + Repeat("key Right", 21) + "key Down\n" + Settle + PressAt(480, 310) +
         PressAt(430, 390),
     [](TExpectedScene& s) {
       // The right angle moves from (200, 400) to (410, 410). The press at (430, 390) is 20 right
       // of it and 20 above, the same offset as the first press at (220, 380), and is also inside
       // the square.
       s.Select(*s.Triangle);
       for (int i = 0; i < 21; ++i) s.Triangle->MoveBy(10, 0);
       s.Triangle->MoveBy(0, 10);
       s.Select(*s.Square);
       s.Select(*s.Triangle);
     }},
};
}  // namespace

// TEST_P needs a fixture that carries the parameter, so the process fixture is combined with the
// parameter interface under a suite name of its own.
class Selection : public ScriptedFiguren, public testing::WithParamInterface<TSelection> {};

INSTANTIATE_TEST_SUITE_P(ByMouse, Selection, testing::ValuesIn(Selections),
                         [](const testing::TestParamInfo<TSelection>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and made of letters, digits and underscores.
                           return info.param.Name;
                         });

TEST_P(Selection, PressSelectsTheLastFigureThatContainsThePoint) {
  const TFigurenRun run =
      Run(Settle + GetParam().Script + "snapshot selected.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  // Running comes first because the case's steps start from the selected small circle; its
  // highlight has to be taken off by the first Select of another figure.
  GetParam().Expected(expected.Running());
  EXPECT_TRUE(SamePicture(Snapshot("selected.png"), expected.Picture()));
}

// The button stays down over all the stops. A selection that failed to change would put the next
// colour on the wrong figure, which the single snapshot at the end reveals.
TEST_F(Program, DraggingSelectsEachFigureInTurn) {
  // A colour key at each stop shows which figure was selected there.
  const TFigurenRun run =
      Run(Settle + "press 100 100\n" + Settle + "type r\n" + Settle + "move 300 200\n" + Settle +
          "type g\n" + Settle + "move 450 350\n" + Settle + "type b\n" + Settle + "move 700 550\n" +
          Settle + "type m\n" + Settle + "release 700 550\n" + Settle + "snapshot dragged.png\n" +
          DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  // Colours are applied while the figure is selected, in the order of the script: red on the small
  // circle, green on the large one, then blue on the square.
  expected.Running().SmallCircle->SetColor(0x0000FF);
  expected.Select(*expected.LargeCircle);
  expected.LargeCircle->SetColor(0x008000);
  expected.Select(*expected.Square);
  expected.Square->SetColor(0xFF0000);
  // The background keeps the square.
  expected.Square->SetColor(0xFF00FF);
  EXPECT_TRUE(SamePicture(Snapshot("dragged.png"), expected.Picture()));
}

namespace {
// Keys typed at once, all waiting before the loop takes the first, and what they do to the
// selected small circle, oldest first.
struct TKeys {
  std::string Name;
  std::string Script;
  std::function<void(TKreis&)> Expected;
};

void PrintTo(const TKeys& keys, std::ostream* out) {
  *out << keys.Name;
}

// Digit n stands for the absolute size 20 * n, so 3 gives 60 and 9 gives 180, whatever the size
// was before.
TKeys Digit(int n) {
  return {"Digit" + std::to_string(n), "type " + std::to_string(n) + "\n",
          [n](TKreis& c) { c.SetSize(20.0 * n); }};
}

// The colour has red in its low byte, so 'r' is paired with 0x0000FF and 'b' with 0xFF0000.
TKeys Letter(char letter, std::int32_t color) {
  return {std::string("Letter_") + letter, std::string("type ") + letter + "\n",
          [color](TKreis& c) { c.SetColor(color); }};
}

const TKeys KeyTable[] = {
    {"Right", "key Right\n", [](TKreis& c) { c.MoveBy(10, 0); }},
    {"Up", "key Up\n", [](TKreis& c) { c.MoveBy(0, -10); }},
    {"Left", "key Left\n", [](TKreis& c) { c.MoveBy(-10, 0); }},
    {"Down", "key Down\n", [](TKreis& c) { c.MoveBy(0, 10); }},
    Digit(1),
    Digit(2),
    Digit(3),
    Digit(4),
    Digit(5),
    Digit(6),
    Digit(7),
    Digit(8),
    Digit(9),
    Letter('b', 0xFF0000),
    Letter('c', 0xFFFF00),
    Letter('g', 0x008000),
    Letter('m', 0xFF00FF),
    Letter('o', 0x04BAF0),
    Letter('r', 0x0000FF),
    Letter('w', 0xFFFFFF),
    {"Letter_s", "type rs\n",
     [](TKreis& c) {
       // The r is typed first so that the s has a visible change to make, from red to black.
       c.SetColor(0x0000FF);
       c.SetColor(0x000000);
     }},
    // Ctrl+W types character 23, the code of the right arrow: the two kinds are not told apart.
    {"CtrlWLikeRight", "key Ctrl+w\n", [](TKreis& c) { c.MoveBy(10, 0); }},
    // Faster than the loop: applied one a pass, oldest first; digits are absolute sizes.
    {"DigitsOldestFirst", "type 52\n",
     [](TKreis& c) {
       // The 5 gives 100 and the 2 gives 40, so the circle must end at 40; taken newest first, it
       // would end at 100.
       c.SetSize(100);
       c.SetSize(40);
     }},
    {"SameDigitTwice", "type 55\n", [](TKreis& c) { c.SetSize(100); }},
    {"Mixed", "type 7\nkey Left\nkey Left\ntype o\nkey Up\n",
     [](TKreis& c) {
       c.SetSize(140);
       // One move of 20 stands for the two Left keys of 10 each, as both end in the same place.
       c.MoveBy(-20, 0);
       c.SetColor(0x04BAF0);
       c.MoveBy(0, -10);
     }},
};
}  // namespace

class KeyCommand : public ScriptedFiguren, public testing::WithParamInterface<TKeys> {};

INSTANTIATE_TEST_SUITE_P(OnTheSelectedFigure, KeyCommand, testing::ValuesIn(KeyTable),
                         [](const testing::TestParamInfo<TKeys>& info) { return info.param.Name; });

// The small circle is selected from the start, so the keys need no press before them. The Settle
// after the script lets waiting keys be applied before the snapshot.
TEST_P(KeyCommand, ChangesTheSelectedFigure) {
  const TFigurenRun run =
      Run(Settle + GetParam().Script + Settle + "snapshot keys.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  GetParam().Expected(*expected.Running().SmallCircle);
  EXPECT_TRUE(SamePicture(Snapshot("keys.png"), expected.Picture()));
}

TEST_F(Program, KeysOutsideTheTableChangeNothingAndAreDiscarded) {
  // The capitals B, R and G show that case matters, and 0 that it is no size. A valid r then
  // follows, with a second snapshot to show its effect.
  const TFigurenRun run = Run(
      Settle + "type A0BRGx!, \nkey Enter\nkey Space\nkey Backspace\nkey Ctrl+a\nkey Ctrl+Tab\n" +
      "key F1\nkey F5\nkey F8\nkey F12\nkey Home\nkey End\nkey PageUp\nkey PageDown\n" +
      "key Insert\nkey Delete\nkey Pause\nkey Print\nkey Scroll\nkey Tab\n" + Settle +
      "snapshot unknown.png\ntype r\n" + Settle + "snapshot after.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  // Running changes the scene itself, so the second comparison goes on from here with the small
  // circle still selected.
  EXPECT_TRUE(SamePicture(Snapshot("unknown.png"), expected.Running().Picture()));
  // Nothing is left waiting in front of the next key.
  expected.SmallCircle->SetColor(0x0000FF);
  EXPECT_TRUE(SamePicture(Snapshot("after.png"), expected.Picture()));
}

TEST_F(Program, DigitOnTheRectangleChangesItsHeightOnly) {
  const TFigurenRun run = Run(Settle + PressAt(475, 75) + "type 3\n" + Settle +
                              "snapshot rectangle.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  const TPicture rectangle = Snapshot("rectangle.png");
  TExpectedScene expected;
  expected.Running().Select(*expected.Rectangle);
  // The key 3 means 20 * 3 = 60, which for the rectangle sets the height and leaves the width of
  // 150.
  expected.Rectangle->SetSize(60);
  EXPECT_TRUE(SamePicture(rectangle, expected.Picture()));
  // 150 wide still, now 60 high: the right side's column, and the row below the new bottom.
  EXPECT_EQ(rectangle.At(549, 105), clBlack);
  // The new last row is 50 + 60 - 1 = 109, so row 105 exists just in the taller shape. The white
  // checks stay a few pixels off the edges: 553 against 549, and 115 against 109.
  EXPECT_EQ(rectangle.At(553, 105), clWhite);
  EXPECT_EQ(rectangle.At(475, 115), clWhite);
}

TEST_F(Program, WhiteFigureStaysSelectableAndShowsAgainInAnotherColour) {
  const TFigurenRun run =
      Run(Settle + PressAt(450, 350) + "type w\n" + Settle + "snapshot white.png\n" +
          PressAt(100, 100) + PressAt(450, 350) + "key Right\ntype 4\n" + Settle +
          "snapshot moved.png\ntype r\n" + Settle + "snapshot red.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  expected.Running().Select(*expected.Square);
  expected.Square->SetColor(0xFFFFFF);
  EXPECT_TRUE(SamePicture(Snapshot("white.png"), expected.Picture()));
  // Selecting away and back proves that a press still finds the square while it is white on white.
  expected.Select(*expected.SmallCircle);
  expected.Select(*expected.Square);
  expected.Square->MoveBy(10, 0);
  expected.Square->SetSize(80);
  const TPicture moved = Snapshot("moved.png");
  EXPECT_TRUE(SamePicture(moved, expected.Picture()));
  // The square is white and selected in both snapshots, so a difference could come just from
  // pixels left at the old place or size.
  EXPECT_TRUE(SamePicture(moved, Snapshot("white.png"))) << "moving it leaves no trace";
  // Red brings out the outline where the hidden changes left it: corner moved from 400 to 410,
  // size 80.
  expected.Square->SetColor(0x0000FF);
  EXPECT_TRUE(SamePicture(Snapshot("red.png"), expected.Picture()));
}

TEST_F(Program, FiguresMovedOutOfTheWindowComeBackWhole) {
  const TFigurenRun run =
      Run(Repeat("key Left", 20) + Settle + "snapshot left.png\n" + Repeat("key Right", 20) +
          Repeat("key Up", 8) + Settle + "snapshot up.png\n" + Repeat("key Down", 8) + Settle +
          "snapshot back.png\n" + PressAt(220, 380) + Repeat("key Down", 30) + Settle +
          "snapshot triangle.png\n" + Repeat("key Up", 30) + Settle +
          "snapshot triangle-back.png\n" + DoubleClickToEnd);
  EXPECT_EQ(run.Out, EndedByDoubleClick);
  TExpectedScene expected;
  expected.Running();
  // Taken before the first move, as the picture that the small circle's return has to restore
  // exactly.
  const TPicture start = expected.Picture();
  // The centre ends at 100 - 200 = -100; with radius 50 the circle is wholly left of the window.
  for (int i = 0; i < 20; ++i) expected.SmallCircle->MoveBy(-10, 0);
  EXPECT_TRUE(SamePicture(Snapshot("left.png"), expected.Picture()));
  for (int i = 0; i < 20; ++i) expected.SmallCircle->MoveBy(10, 0);
  // Here the centre ends at 100 - 80 = 20, so with radius 50 the circle is cut by the top edge,
  // not gone.
  for (int i = 0; i < 8; ++i) expected.SmallCircle->MoveBy(0, -10);
  EXPECT_TRUE(SamePicture(Snapshot("up.png"), expected.Picture()));
  for (int i = 0; i < 8; ++i) expected.SmallCircle->MoveBy(0, 10);
  EXPECT_TRUE(SamePicture(Snapshot("back.png"), start));
  EXPECT_TRUE(SamePicture(expected.Picture(), start));

  // The triangle leaves the pixel of its right angle at each place it was hidden.
  expected.Select(*expected.Triangle);
  // Must go in steps of 10 like the keys: a single move of 300 would hide the triangle once and
  // mark one place instead of thirty.
  for (int i = 0; i < 30; ++i) expected.Triangle->MoveBy(0, 10);
  EXPECT_TRUE(SamePicture(Snapshot("triangle.png"), expected.Picture()));
  for (int i = 0; i < 30; ++i) expected.Triangle->MoveBy(0, -10);
  // Compared with the replay and not with start, since hiding the triangle can leave pixels
  // behind.
  EXPECT_TRUE(SamePicture(Snapshot("triangle-back.png"), expected.Picture()));
}

namespace {
// Script is the whole run here, with its own Settle where one is wanted, and Out is the complete
// log expected from it.
struct TWayOut {
  std::string Name;
  std::string Script;
  std::string Out;
};

void PrintTo(const TWayOut& way, std::ostream* out) {
  *out << way.Name;
}

// Both coordinates are logged as centred, unlike the closing box, which is placed at 800 - 110 =
// 690 and 600 - 80 = 520. The final newline lets the exit line follow directly.
const std::string EscBox =
    "box mtCustom \"Malorix\" \"Der Benutzer beendet das Programm vorzeitig mit der ESC-Taste\" at "
    "centred centred\n";

// The cases without a leading Settle send input while the scene may still be in the making; the
// cases ended by closing the window expect no box, just the exit line.
const TWayOut WaysOut[] = {
    {"DoubleClick", Settle + DoubleClickToEnd, EndedByDoubleClick},
    {"DoubleClickOnAFigure", Settle + "dblclick 450 350\n", EndedByDoubleClick},
    {"Esc", Settle + "key Esc\n", EscBox + "exit 0\n"},
    {"EscWhileTheSceneIsMade", "key Esc\n", EscBox + "exit 0\n"},
    {"EscWithKeysWaiting", Settle + "type 5r\nkey Esc\n", EscBox + "exit 0\n"},
    {"Close", Settle + "close\n", "exit 0\n"},
    {"CloseWhileDragging", "press 450 350\nwait 50\nmove 300 200\nwait 50\nclose\n", "exit 0\n"},
    {"AltF4", Settle + "key Alt+F4\n", "exit 0\n"},
};
}  // namespace

class WayOut : public ScriptedFiguren, public testing::WithParamInterface<TWayOut> {};

INSTANTIATE_TEST_SUITE_P(Program, WayOut, testing::ValuesIn(WaysOut),
                         [](const testing::TestParamInfo<TWayOut>& info) {
                           return info.param.Name;
                         });

// Esc and the close button end the program at once, with exit code 0; only the double click
// lets the program remove its figures and show "Beenden".
TEST_P(WayOut, EndsWithExitCodeZero) {
  // Nothing is added to the script, because each case must bring the input that ends its own run.
  const TFigurenRun run = Run(GetParam().Script);
  EXPECT_EQ(run.Out, GetParam().Out);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
}
