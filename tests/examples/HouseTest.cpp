// The house example, run scripted: its filled walls, roof and sun, in the colours it mixes from
// red, green and blue, the picture it saves of itself, and the end by a key.
#include <filesystem>
#include <string>

#include "ExampleRun.h"

using House = ScriptedExample;

TEST_F(House, FillsItsOutlinesInColoursMixedFromRedGreenAndBlue) {
  const TExampleRun run = Run(HOUSE, "wait 1000\nsnapshot house.png\nkey x\n");
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.ExitCode, 0);

  const TPicture house = Snapshot("house.png");
  struct TSpot {
    const char* What;
    TPoint At;
    TColor Color;
  };
  const TColor meadow = 0x3CAA5A;
  const TColor walls = 0xAADCF0, roof = 0x2832BE, outline = 0x0A145A, sun = 0x00C8FF;
  for (const TSpot& spot : {
           TSpot{"meadow", {5, 235}, meadow},
           TSpot{"the text that it was saved", {6, 222}, clBlack},
           TSpot{"walls' top left corner", {100, 121}, walls},
           TSpot{"walls' bottom right corner", {219, 199}, walls},
           TSpot{"right of the walls", {220, 150}, clWhite},
           TSpot{"roof", {160, 100}, roof},
           TSpot{"just inside the roof's right side", {215, 118}, roof},
           TSpot{"roof's left side", {125, 90}, outline},
           TSpot{"roof's ridge", {160, 60}, outline},
           TSpot{"above the ridge", {160, 58}, clWhite},
           TSpot{"roof's base", {150, 120}, outline},
           TSpot{"door", {150, 180}, 0x1E4678},
           TSpot{"window", {190, 145}, 0xFFC896},
           TSpot{"sun's middle", {45, 40}, sun},
           TSpot{"sun's top point", {45, 16}, sun},
           TSpot{"between the sun's points", {30, 20}, clWhite},
       })
    EXPECT_EQ(house.At(spot.At.X, spot.At.Y), spot.Color) << spot.What;
}

TEST_F(House, SavesItsPictureBeforeSayingSo) {
  const TExampleRun run = Run(HOUSE, "wait 1000\nsnapshot house.png\nkey x\n");
  EXPECT_EQ(run.Out, EndedWithTheClosingBox);
  const TPicture house = Snapshot("house.png");
  const TPicture saved = Snapshot("haus.png");
  ASSERT_EQ(saved.Width, house.Width);
  ASSERT_EQ(saved.Height, house.Height);
  // All of it, but the meadow without the text written after saving.
  for (std::int32_t y = 0; y < house.Height; ++y)
    for (std::int32_t x = 0; x < house.Width; ++x)
      ASSERT_EQ(saved.At(x, y), y < 200 ? house.At(x, y) : 0x3CAA5Au) << x << "," << y;

  // Where it cannot be saved, an error box says why, and the window says it is not saved.
  std::filesystem::remove(Folder() + "haus.png");
  std::filesystem::create_directory(Folder() + "haus.png");
  const TExampleRun failed = Run(HOUSE, "wait 1000\nkey x\n");
  EXPECT_NE(failed.Out.find("box mtError"), std::string::npos) << failed.Out;
  EXPECT_NE(failed.Out.find("haus.png"), std::string::npos) << failed.Out;
  EXPECT_EQ(failed.ExitCode, 0);
}
