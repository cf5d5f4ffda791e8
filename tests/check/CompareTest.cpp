// The comparison's tolerance: a drawing a pixel off passes at 1, something missing or added
// fails at any tolerance, and pictures of other sizes are not compared at all.
#include <gtest/gtest.h>

#include "tools/check/CheckedScript.h"
#include "tools/check/Compare.h"

namespace {
// A white picture with a red square of side 4 at (x, y), and maybe a blue pixel at (1, 1).
TPicture Square(std::int32_t x, std::int32_t y, bool bluePixel = false) {
  TPicture picture{20, 12, std::vector<TColor>(20 * 12, clWhite)};
  for (std::int32_t v = y; v < y + 4; ++v)
    for (std::int32_t u = x; u < x + 4; ++u) picture.Pixels[v * 20 + u] = clRed;
  if (bluePixel) picture.Pixels[1 * 20 + 1] = clBlue;
  return picture;
}

struct TCase {
  const char* What;
  TPicture Picture;
  std::int32_t Tolerance;
  std::int64_t Differing;
};

TEST(CompareTest, CountsThePixelsThatFindNoMatchNearbyEitherWay) {
  const TPicture reference = Square(8, 4);
  const TCase cases[] = {
      {"the same", Square(8, 4), 0, 0},
      {"a pixel to the left", Square(7, 4), 0, 8},
      {"a pixel to the left, tolerance 1", Square(7, 4), 1, 0},
      {"a pixel up and left, tolerance 1", Square(7, 3), 1, 0},
      // Two columns on each side, less the corners, which find white above or below.
      {"two pixels to the left, tolerance 1", Square(6, 4), 1, 12},
      {"an extra pixel, tolerance 3", Square(8, 4, true), 3, 1},
  };
  for (const TCase& test : cases) {
    const TComparison result = Compare(reference, test.Picture, test.Tolerance);
    EXPECT_FALSE(result.SizeDiffers) << test.What;
    EXPECT_EQ(result.Differing, test.Differing) << test.What;
  }
  // Missing is found as surely as extra: the reference's blue pixel has no match either.
  EXPECT_EQ(Compare(Square(8, 4, true), Square(8, 4), 3).Differing, 1);
}

TEST(CompareTest, MarksTheDifferencesOverAFadedCopy) {
  const TComparison result = Compare(Square(8, 4), Square(8, 4, true), 0);
  ASSERT_EQ(result.Difference.Width, 20);
  EXPECT_EQ(result.Difference.At(1, 1), 0x00FF00FFu);  // marked
  EXPECT_EQ(result.Difference.At(0, 0), clWhite);      // white stays white
  EXPECT_EQ(result.Difference.At(8, 4), 0x00C0C0FFu);  // red, faded
  TPicture wider = Square(8, 4);
  wider.Width = 10;
  wider.Pixels.resize(10 * 12);
  EXPECT_TRUE(Compare(Square(8, 4), wider, 0).SizeDiffers);
}

TEST(CompareTest, SnapshotReferencesLieBesideTheReference) {
  EXPECT_EQ(SnapshotReference("refs/house.png", "roof.png"), "refs/house-roof.png");
  EXPECT_EQ(SnapshotReference("house", "roof"), "house-roof.png");
  EXPECT_EQ(SnapshotReference("a.png/house.png", "step 1.png"), "a.png/house-step 1.png");
}
}  // namespace
