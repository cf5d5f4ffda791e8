// The spiral example, run scripted: the whole picture against a square spiral worked out here
// pixel by pixel, and the end by a key.
#include <array>

#include "ExampleRun.h"

namespace {
// Colour numbers 1, 10, 5, 8 and 7, the side's number modulo 5 choosing.
constexpr std::array<TColor, 5> SideColors{0xFF0000, 0x0000FF, 0x008000, 0x04BAF0, 0xFF00FF};

// From the middle, side n is 4n long and turns 90 degrees left after it: right, up, left, down.
// Every pixel of a side is drawn, both ends included, and a later side's start covers the corner.
TPicture ExpectedSpiral() {
  TPicture picture{ExampleScreen.Width, ExampleScreen.Height, {}};
  picture.Pixels.assign(static_cast<std::size_t>(picture.Width) * picture.Height, clWhite);
  constexpr std::array<TPoint, 4> directions{{{1, 0}, {0, -1}, {-1, 0}, {0, 1}}};
  TPoint at{ExampleScreen.Width / 2, ExampleScreen.Height / 2};
  for (int side = 1; side <= 50; ++side) {
    const TPoint step = directions[(side - 1) % 4];
    for (int i = 0; i <= 4 * side; ++i) {
      picture
          .Pixels[static_cast<std::size_t>(at.Y + i * step.Y) * picture.Width + at.X + i * step.X] =
          SideColors[side % 5];
    }
    at = {at.X + 4 * side * step.X, at.Y + 4 * side * step.Y};
  }
  return picture;
}
}  // namespace

using Spiral = ScriptedExample;

TEST_F(Spiral, DrawsASquareSpiralFromTheMiddleAndEndsOnAKey) {
  const TExampleRun run = Run(SPIRAL, "wait 1000\nsnapshot spiral.png\nkey x\n");
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture spiral = Snapshot("spiral.png");
  EXPECT_TRUE(SamePicture(spiral, ExpectedSpiral()));
  // The first side: red, 4 pixels right of the middle, its end under the green side going up 8.
  EXPECT_EQ(spiral.At(160, 120), 0x0000FFu);
  EXPECT_EQ(spiral.At(163, 120), 0x0000FFu);
  EXPECT_EQ(spiral.At(165, 120), clWhite);
  EXPECT_EQ(spiral.At(164, 120), 0x008000u);
  EXPECT_EQ(spiral.At(164, 113), 0x008000u);
}
