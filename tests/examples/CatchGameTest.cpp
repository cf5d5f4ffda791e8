// The catch game example, run scripted: the arrow keys at the right moments of the falls, and the
// window after the last ball against the basket and the score drawn here by the kit's pens.
#include <cstdlib>
#include <ostream>
#include <string>

#include "ExampleRun.h"

namespace {
// A ball falls 180 pixels, 2 a frame of 20 ms: 1.8 s of the program's clock.
constexpr int BallTime = 90 * 20;
constexpr int Balls = 5;
// Where the basket's left edge starts, in the middle of the window.
constexpr int BasketStart = (ExampleScreen.Width - 60) / 2;

std::string Wait(int milliseconds) {
  return "wait " + std::to_string(milliseconds) + " ms\n";
}

struct TGame {
  std::string Name;
  // The arrow keys pressed early in each ball's fall: a negative count is Left, a positive Right.
  int Keys[Balls];
  int BasketLeft;
  int Caught;
};

void PrintTo(const TGame& game, std::ostream* out) {
  *out << game.Name;
}

// The balls fall at 160, 64, 240, 128 and 288; the basket is 60 wide and moves 20 a key.
const TGame Games[] = {
    {"NoKeysCatchesTheBallInTheMiddle", {0, 0, 0, 0, 0}, BasketStart, 1},
    {"CatchesEveryBall", {0, -4, 7, -4, 6}, 230, 5},
    // Ten keys left go as far as 10 from the edge, twenty right as far as 10 from the other.
    {"TheBasketStaysInTheWindow", {-10, 0, 0, 0, 20}, 250, 2},
};

std::string Script(const TGame& game) {
  std::string script;
  for (int ball = 0; ball < Balls; ++ball) {
    // A quarter into this ball's fall.
    script += Wait(ball == 0 ? BallTime / 4 : BallTime);
    const int count = game.Keys[ball];
    for (int i = 0; i < std::abs(count); ++i) script += count < 0 ? "key Left\n" : "key Right\n";
  }
  return script + Wait(BallTime) + "snapshot end.png\ndblclick 10 10\n";
}

// What the window shows after the last ball: the score, the hint and the basket.
TPicture ExpectedEnd(const TGame& game) {
  WipeReferenceWindow();
  TOwned<Buntstift> basket = Buntstift::Create();
  basket->SetColor(1);
  basket->SetFillPattern(1);
  basket->Toggle();
  basket->MoveTo(game.BasketLeft, ExampleScreen.Height - 20);
  basket->DrawRectangle(60, 10);
  TOwned<Buntstift> writer = Buntstift::Create();
  writer->MoveTo(10, 10);
  writer->WriteText("Gefangen: ");
  writer->WriteNumber(game.Caught);
  writer->WriteText(" von ");
  writer->WriteNumber(Balls);
  writer->MoveTo(10, 30);
  writer->WriteText("Ein Doppelklick beendet das Spiel.");
  return ReferencePicture();
}
}  // namespace

class CatchGame : public ScriptedExample, public testing::WithParamInterface<TGame> {};

TEST_P(CatchGame, EndsWithTheScoreAndTheBasketWhereTheKeysLeftIt) {
  const TGame& game = GetParam();
  const TExampleRun run = Run(CATCHGAME, Script(game));
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture end = Snapshot("end.png");
  EXPECT_TRUE(SamePicture(end, ExpectedEnd(game)));
  // The basket, blue, where the keys moved it; the ball is gone.
  EXPECT_EQ(end.At(game.BasketLeft, ExampleScreen.Height - 20), 0xFF0000u);
  EXPECT_EQ(end.At(game.BasketLeft + 59, ExampleScreen.Height - 11), 0xFF0000u);
  EXPECT_EQ(end.At(game.BasketLeft - 1, ExampleScreen.Height - 20), clWhite);
  EXPECT_EQ(end.At(game.BasketLeft + 60, ExampleScreen.Height - 20), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Games, CatchGame, testing::ValuesIn(Games),
                         [](const auto& info) { return info.param.Name; });
