// The outside project's third-edition program run on its own script, as the other backends' tests
// run it: what it logs, the same pixels for its text in UTF-8 and in Windows-1252 bytes, the held
// key seen, and a sprite toggled twice that leaves no trace.
#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/ScriptedProcess.h"

namespace {
class ThirdEdition : public ScriptedProcess {
 protected:
  ThirdEdition() : ScriptedProcess("thirdedition") {}

  void SetUp() override {
    ScriptedProcess::SetUp();
    std::filesystem::copy_file(OUTSIDE "sprite.png", Folder() + "sprite.png");
    std::filesystem::copy_file(OUTSIDE "thirdedition.txt", Folder() + "thirdedition.txt");
    run_ = Execute(THIRDEDITION, {"thirdedition", "--script", "thirdedition.txt"});
    picture_ = Snapshot("thirdedition.png");
  }

  // The picture's pixels in a rectangle, row by row.
  TPicture Area(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    TPicture area{width, height, {}};
    for (std::int32_t y = top; y < top + height; ++y)
      for (std::int32_t x = left; x < left + width; ++x) area.Pixels.push_back(picture_.At(x, y));
    return area;
  }

  TProcessRun run_;
  TPicture picture_;
};

TEST_F(ThirdEdition, LogsItsToneAndEndsThroughTheClosingBox) {
  EXPECT_EQ(run_.Out, "tone 440 30\nbox mtCustom \"Malorix\" \"Beenden\" at 210 120\nexit 0\n");
  EXPECT_EQ(run_.ExitCode, 0) << run_.Err;
  ASSERT_EQ(picture_.Width, 320);
  EXPECT_EQ(picture_.Height, 200);
}

// The texts' lines, at y 10 and 30, as wide as the stars leave room for.
TEST_F(ThirdEdition, DrawsTheTextInUtf8AsInWindows1252Bytes) {
  ASSERT_EQ(picture_.Width, 320) << run_.Err;
  const TPicture utf8 = Area(1, 10, 200, 20), windows1252 = Area(1, 30, 200, 20);
  EXPECT_GT(utf8.NonWhite(), 100);
  EXPECT_TRUE(SamePicture(utf8, windows1252));
}

TEST_F(ThirdEdition, ShowsTheSquareWhileAIsHeld) {
  EXPECT_EQ(Snapshot("thirdedition-start.png").At(35, 165), clWhite);
  EXPECT_NE(picture_.At(35, 165), clWhite);
}

TEST_F(ThirdEdition, LeavesNoTraceOfASpriteToggledTwice) {
  ASSERT_EQ(picture_.Width, 320) << run_.Err;
  const TColor bar = picture_.At(11, 111);
  const TPicture twice = Area(38, 112, 20, 20);
  EXPECT_EQ(std::count(twice.Pixels.begin(), twice.Pixels.end(), bar), 400);
  // Beside it, once toggled, the sprite shows.
  EXPECT_NE(picture_.At(66 + 8, 114 + 8), bar);
}
}  // namespace
