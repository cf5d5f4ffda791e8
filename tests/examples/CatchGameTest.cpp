// The catch game example, run scripted: an arrow held for a number of frames early in each
// ball's fall, and the window after the last ball against the basket and the score drawn here by
// the kit's pens; each catch logs its tone.
#include <cstdlib>
#include <ostream>
#include <string>

#include "ExampleRun.h"

namespace {
// A ball falls 180 pixels, 2 a frame of 20 ms: 1.8 s of the program's clock; a catch's tone
// adds 100 ms before the next ball.
constexpr int Frame = 20;
constexpr int BallTime = 90 * Frame;
constexpr int ToneTime = 100;
constexpr int Balls = 5;
const std::string CatchTone = "tone 880 100\n";
// Where the basket's left edge starts, in the middle of the window.
constexpr int BasketStart = (ExampleScreen.Width - 60) / 2;

std::string Wait(int milliseconds) {
  return "wait " + std::to_string(milliseconds) + " ms\n";
}

struct TGame {
  std::string Name;
  // The frames an arrow is held for in each ball's fall: a negative count Left, a positive
  // Right.
  int Frames[Balls];
  // Which balls land in the basket.
  bool Catches[Balls];
  int BasketLeft;
};

void PrintTo(const TGame& game, std::ostream* out) {
  *out << game.Name;
}

// The balls fall at 160, 64, 240, 128 and 288; the basket is 60 wide and moves 4 a frame.
const TGame Games[] = {
    {"NoKeysCatchesTheBallInTheMiddle", {}, {true, false, false, false, false}, BasketStart},
    {"CatchesEveryBall", {0, -17, 40, -25, 30}, {true, true, true, true, true}, 242},
    // 40 frames left would go 30 past the left edge, 66 right 4 past the right one.
    {"TheBasketStaysInTheWindow",
     {-40, 0, 66, 0, 0},
     {false, false, false, false, true},
     ExampleScreen.Width - 60},
};

// Each ball's arrow goes down 10 ms after a frame a quarter into its fall, between two frames,
// and comes up as many frames later.
std::string Script(const TGame& game) {
  std::string script;
  int clock = 0, ballStart = 0;
  for (int ball = 0; ball < Balls; ++ball) {
    const int frames = game.Frames[ball];
    if (frames != 0) {
      const std::string key = frames < 0 ? "Left" : "Right";
      const int down = ballStart + BallTime / 4 + Frame / 2;
      script += Wait(down - clock) + "keydown " + key + "\n";
      script += Wait(std::abs(frames) * Frame) + "keyup " + key + "\n";
      clock = down + std::abs(frames) * Frame;
    }
    ballStart += BallTime + (game.Catches[ball] ? ToneTime : 0);
  }
  // The snapshot a quarter of a fall after the last ball, once its score is written.
  return script + Wait(ballStart + BallTime / 4 - clock) + "snapshot end.png\ndblclick 10 10\n";
}

// What the window shows after the last ball: the score, the hint and the basket.
TPicture ExpectedEnd(const TGame& game, int caught) {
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
  writer->WriteNumber(caught);
  writer->WriteText(" von ");
  writer->WriteNumber(Balls);
  writer->MoveTo(10, 30);
  writer->WriteText("Ein Doppelklick beendet das Spiel.");
  return ReferencePicture();
}
}  // namespace

class CatchGame : public ScriptedExample, public testing::WithParamInterface<TGame> {};

TEST_P(CatchGame, EndsWithTheScoreAndTheBasketWhereTheHeldArrowsLeftIt) {
  const TGame& game = GetParam();
  const TExampleRun run = Run(CATCHGAME, Script(game));
  std::string tones;
  int caught = 0;
  for (const bool catches : game.Catches)
    if (catches) tones += CatchTone, ++caught;
  EXPECT_EQ(run.Out, tones + EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture end = Snapshot("end.png");
  EXPECT_TRUE(SamePicture(end, ExpectedEnd(game, caught)));
  // The basket, blue, where the arrows moved it; the ball is gone.
  EXPECT_EQ(end.At(game.BasketLeft, ExampleScreen.Height - 20), 0xFF0000u);
  EXPECT_EQ(end.At(game.BasketLeft + 59, ExampleScreen.Height - 11), 0xFF0000u);
  if (game.BasketLeft > 0) {
    EXPECT_EQ(end.At(game.BasketLeft - 1, ExampleScreen.Height - 20), clWhite);
  }
  if (game.BasketLeft + 60 < ExampleScreen.Width) {
    EXPECT_EQ(end.At(game.BasketLeft + 60, ExampleScreen.Height - 20), clWhite);
  }
}

// A key stroke within one frame is over before the game asks: only holding moves the basket.
TEST_F(ScriptedExample, CatchGameIgnoresKeysNotHeldAcrossAFrame) {
  const TExampleRun run =
      Run(CATCHGAME, Wait(450) + "key Left\nkey Left\n" + Wait(BallTime * Balls) +
                         "snapshot end.png\ndblclick 10 10\n");
  EXPECT_EQ(run.Out, CatchTone + EndedWithTheClosingBox);
  EXPECT_TRUE(SamePicture(Snapshot("end.png"), ExpectedEnd(Games[0], 1)));
}

INSTANTIATE_TEST_SUITE_P(Games, CatchGame, testing::ValuesIn(Games),
                         [](const auto& info) { return info.param.Name; });
