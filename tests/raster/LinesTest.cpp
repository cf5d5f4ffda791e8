// Tests of lines: the one-pixel rule against a plain walk of its definition, halfway pixels in
// either direction, each pixel toggled once in pmNotXor, and ends far off the surface or at the
// ends of the 32-bit range giving exactly the pixels of the same line drawn close by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "platform/raster/Raster.h"

namespace {

constexpr TColor PenColor = 0x0000FF;
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t SurfaceWidth = 64, SurfaceHeight = 48;

using TPixels = std::set<std::pair<std::int64_t, std::int64_t>>;

TPixels Drawn(const TSurface& s) {
  TPixels pixels;
  for (std::int32_t y = 0; y < s.Height(); ++y)
    for (std::int32_t x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] != clWhite) pixels.insert({x, y});
  return pixels;
}

TSurface Draw(TPoint from, TPoint to, std::int32_t width, TPenMode mode = pmCopy) {
  TSurface s(SurfaceWidth, SurfaceHeight, clWhite);
  DrawLine(s, from, to, {PenColor, width, mode});
  return s;
}

TPixels DrawnLine(TPoint from, TPoint to, std::int32_t width) {
  return Drawn(Draw(from, to, width));
}

// The one-pixel line as defined, step by step: along the longer axis one pixel a step, the last
// step left out; across it the pixel nearest the exact line, a tie going to the smaller
// coordinate. Only pixels on the surface are kept.
TPixels Walk(TPoint from, TPoint to) {
  const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = alongX ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t across = alongX ? dy : dx;
  TPixels pixels;
  for (std::int64_t i = 0; i < n; ++i) {
    const std::int64_t exact = i * across;  // the offset across is exact / n
    std::int64_t below = exact / n, rest = exact % n;
    if (rest < 0) --below, rest += n;
    const std::int64_t offset = 2 * rest > n ? below + 1 : below;
    const std::int64_t step = i * ((alongX ? dx : dy) < 0 ? -1 : 1);
    const std::int64_t x = from.X + (alongX ? step : offset);
    const std::int64_t y = from.Y + (alongX ? offset : step);
    if (x >= 0 && y >= 0 && x < SurfaceWidth && y < SurfaceHeight) pixels.insert({x, y});
  }
  return pixels;
}

// Directions of every octant: along the axes, diagonal, with halfway pixels (even lengths across
// odd ones), steep and shallow, short and long, and of no length.
const TPoint Directions[] = {
    {0, 0},   {1, 0},    {0, 1},    {-3, 0},   {0, -4},    {1, 1},   {-5, 5},  {-7, -7},
    {6, -6},  {2, 1},    {1, 2},    {-2, 1},   {-1, 2},    {-4, -2}, {-2, -4}, {6, -3},
    {3, -6},  {40, 13},  {13, 40},  {-37, 11}, {-11, -37}, {29, -9}, {9, -29}, {25, 1},
    {-1, 30}, {30, -29}, {-20, 21}, {17, 16},  {-16, -17}, {0, 25},  {-30, 0}};

TEST(ThinLine, MatchesTheWalkInEveryDirection) {
  const TPoint starts[] = {{32, 24}, {0, 0}, {63, 47}, {-10, 30}, {50, -15}};
  for (const TPoint& start : starts) {
    for (const TPoint& d : Directions) {
      const TPoint end{start.X + d.X, start.Y + d.Y};
      for (std::int32_t width : {0, 1})
        EXPECT_EQ(DrawnLine(start, end, width), Walk(start, end))
            << "width " << width << " by (" << d.X << ", " << d.Y << ") from (" << start.X << ", "
            << start.Y << ")";
    }
  }
}

// Halfway pixels go to the smaller coordinate whichever way the line runs, so seen along the
// line a reversed line takes its halfway steps early where the forward one takes them late.
TEST(ThinLine, HalfwayPixelsGoToTheSmallerCoordinateInBothDirections) {
  struct TCase {
    TPoint From, To;
    TPixels Pixels;
  };
  const TCase cases[] = {
      {{10, 10}, {12, 11}, {{10, 10}, {11, 10}}},  // right and down: stays on its row
      {{12, 11}, {10, 10}, {{12, 11}, {11, 10}}},  // left and up: steps at once
      {{10, 11}, {12, 10}, {{10, 11}, {11, 10}}},  // right and up: steps at once
      {{12, 10}, {10, 11}, {{12, 10}, {11, 10}}},  // left and down: stays
      {{10, 10}, {11, 12}, {{10, 10}, {10, 11}}},  // down and right: stays in its column
      {{11, 12}, {10, 10}, {{11, 12}, {10, 11}}},  // up and left: steps at once
      {{11, 10}, {10, 12}, {{11, 10}, {10, 11}}},  // down and left: steps at once
      {{10, 12}, {11, 10}, {{10, 12}, {10, 11}}},  // up and right: stays
  };
  for (const TCase& c : cases)
    EXPECT_EQ(DrawnLine(c.From, c.To, 1), c.Pixels)
        << "(" << c.From.X << ", " << c.From.Y << ") to (" << c.To.X << ", " << c.To.Y << ")";
}

TEST(ThinLine, ReversedSwapsOnlyTheEnds) {
  const TPoint start{30, 20};
  for (const TPoint& d : Directions) {
    if (d.X == 0 && d.Y == 0) continue;
    const TPoint end{start.X + d.X, start.Y + d.Y};
    TPixels expected = DrawnLine(start, end, 1);
    expected.erase({start.X, start.Y});
    if (end.X >= 0 && end.Y >= 0 && end.X < SurfaceWidth && end.Y < SurfaceHeight)
      expected.insert({end.X, end.Y});
    EXPECT_EQ(DrawnLine(end, start, 1), expected) << "by (" << d.X << ", " << d.Y << ")";
  }
}

TEST(WideLine, ReversedDrawsTheSame) {
  const TPoint start{30, 22};
  for (std::int32_t width = 2; width <= 9; ++width)
    for (const TPoint& d : Directions) {
      const TPoint end{start.X + d.X, start.Y + d.Y};
      EXPECT_EQ(DrawnLine(end, start, width), DrawnLine(start, end, width))
          << "width " << width << " by (" << d.X << ", " << d.Y << ")";
    }
}

TEST(WideLine, NoLengthDrawsOneCap) {
  EXPECT_EQ(DrawnLine({20, 20}, {20, 20}, 2), (TPixels{{19, 19}, {20, 19}, {19, 20}, {20, 20}}));
  EXPECT_EQ(DrawnLine({20, 20}, {20, 20}, 3),
            (TPixels{{20, 19}, {19, 20}, {20, 20}, {21, 20}, {20, 21}}));
  EXPECT_TRUE(DrawnLine({20, 20}, {20, 20}, 1).empty());
}

// On white a toggled line shows exactly the pixels a copied one covers, in the pen's colour, so
// no pixel of it was toggled twice; toggling it again gives white back.
TEST(Toggle, EveryPixelOnceAndBackAgain) {
  const TPoint start{30, 22};
  for (std::int32_t width : {0, 1, 2, 3, 4, 7, 12}) {
    for (const TPoint& d : Directions) {
      const TPoint end{start.X + d.X, start.Y + d.Y};
      const TPixels copied = DrawnLine(start, end, width);
      TSurface s = Draw(start, end, width, pmNotXor);
      EXPECT_EQ(Drawn(s), copied) << "width " << width << " by (" << d.X << ", " << d.Y << ")";
      for (const auto& [x, y] : copied) ASSERT_EQ(s.Pixel(x, y), PenColor);
      DrawLine(s, start, end, {PenColor, width, pmNotXor});
      EXPECT_TRUE(Drawn(s).empty()) << "width " << width << " by (" << d.X << ", " << d.Y << ")";
    }
  }
}

TEST(Clip, FarEndsGiveThePixelsOfTheWalk) {
  const TPoint lines[][2] = {
      {{-1000000, 10}, {1000000, 40}},        {{1000000, 47}, {-1000000, -3}},
      {{20, -1000000}, {45, 1000000}},        {{-999999, -999983}, {1000003, 1000021}},
      {{-300000, 900000}, {700000, -900000}}, {{-5, 24}, {70, 23}},
  };
  for (const auto& line : lines)
    EXPECT_EQ(DrawnLine(line[0], line[1], 1), Walk(line[0], line[1]))
        << "(" << line[0].X << ", " << line[0].Y << ") to (" << line[1].X << ", " << line[1].Y
        << ")";
}

// A line across the whole 32-bit range whose length is a multiple m of a step (a, b) passes
// through a lattice point every a columns, with the same rounding after each: on the surface it
// draws what the piece between two lattice points on either side of the surface draws.
struct TFullRangeCase {
  std::int64_t Across;  // b, against a = 65537 along (65537 * 65535 = 2^32 - 1); |b| < a
  bool AlongX;
  bool Reversed;
};

class FullRangeTest : public testing::TestWithParam<TFullRangeCase> {
 protected:
  static constexpr std::int64_t Along = 65537, Times = 65535;
  // The lattice point j of the line, with the surface near j = 32767.5.
  TPoint Point(std::int64_t j) const {
    const std::int64_t b = GetParam().Across;
    const std::int64_t along = Min32 + j * Along;
    const std::int64_t across = 24 - 32767 * b - b / 2 + j * b;
    return GetParam().AlongX
               ? TPoint{static_cast<std::int32_t>(along), static_cast<std::int32_t>(across)}
               : TPoint{static_cast<std::int32_t>(across), static_cast<std::int32_t>(along)};
  }
  std::pair<TPoint, TPoint> Line(std::int64_t first, std::int64_t last) const {
    if (GetParam().Reversed) return {Point(last), Point(first)};
    return {Point(first), Point(last)};
  }
};

TEST_P(FullRangeTest, DrawsWhatItsPieceByTheSurfaceDraws) {
  const auto [from, to] = Line(0, Times);
  const auto [pieceFrom, pieceTo] = Line(32767, 32768);
  ASSERT_EQ(GetParam().AlongX ? from.X : from.Y, GetParam().Reversed ? Max32 : Min32);
  for (std::int32_t width : {1, 2, 3, 9}) {
    const TPixels whole = DrawnLine(from, to, width);
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(whole, DrawnLine(pieceFrom, pieceTo, width)) << "width " << width;
    if (width == 1) {
      EXPECT_EQ(whole, Walk(pieceFrom, pieceTo));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, FullRangeTest,
    testing::Values(TFullRangeCase{0, true, false}, TFullRangeCase{1, true, false},
                    TFullRangeCase{-1, true, true}, TFullRangeCase{2, false, false},
                    TFullRangeCase{-3, false, true}, TFullRangeCase{40000, true, false},
                    TFullRangeCase{-65535, true, false}, TFullRangeCase{65535, false, true},
                    TFullRangeCase{12345, false, false}));

// A wide line along an axis that passes right through the surface is its band there: w columns
// (or rows), the odd one left of (or above) the line, over the whole surface.
TEST(Clip, WideAxisLinesThroughTheSurfaceAreTheirBand) {
  for (std::int32_t width : {2, 3, 8}) {
    const std::int32_t first = 20 - width / 2;
    TPixels column, row;
    for (std::int32_t i = first; i < first + width; ++i) {
      for (std::int32_t y = 0; y < SurfaceHeight; ++y) column.insert({i, y});
      for (std::int32_t x = 0; x < SurfaceWidth; ++x) row.insert({x, i});
    }
    for (const auto& [from, to] : {std::pair{-20, 70}, {Min32, Max32}, {1000000, -1000000}}) {
      EXPECT_EQ(DrawnLine({20, from}, {20, to}, width), column) << "width " << width;
      EXPECT_EQ(DrawnLine({from, 20}, {to, 20}, width), row) << "width " << width;
    }
  }
}

TEST(Clip, OffTheSurfaceDrawsAndReportsNothing) {
  const TPoint lines[][2] = {
      {{Min32, Min32}, {Max32, Min32}}, {{Min32, -5}, {-1, Max32}},      {{66, 0}, {Max32, 47}},
      {{-100, 60}, {200, 49}},          {{Max32, Max32}, {Min32, 2000}}, {{-3, -3}, {-3, -3}},
  };
  for (const auto& line : lines)
    for (std::int32_t width : {1, 2, 3}) {
      TSurface s(SurfaceWidth, SurfaceHeight, clWhite);
      bool reported = false;
      s.OnChange = [&](const TRect&) { reported = true; };
      DrawLine(s, line[0], line[1], {PenColor, width, pmCopy});
      EXPECT_TRUE(Drawn(s).empty()) << "width " << width;
      EXPECT_FALSE(reported) << "width " << width;
    }
}

TEST(Clip, ExtremeEndsAndWidthsDoNotBreak) {
  const TPoint ends[] = {{Min32, Min32}, {Max32, Max32}, {Min32, Max32}, {Max32, Min32},
                         {32, 24},       {Min32, 24},    {32, Max32}};
  for (const TPoint& from : ends)
    for (const TPoint& to : ends)
      for (std::int32_t width : {1, 3, 1000, Max32}) {
        TSurface s(SurfaceWidth, SurfaceHeight, clWhite);
        DrawLine(s, from, to, {PenColor, width, pmNotXor});
        DrawLine(s, from, to, {PenColor, width, pmNotXor});
        EXPECT_TRUE(Drawn(s).empty()) << "width " << width;
      }
}

TEST(WideLine, TheWidestPenCoversTheSurfaceOnce) {
  TSurface s = Draw({Min32, Min32}, {Max32, Max32}, Max32, pmNotXor);
  EXPECT_EQ(Drawn(s).size(), std::size_t{SurfaceWidth} * SurfaceHeight);
  for (std::int32_t y = 0; y < SurfaceHeight; ++y)
    for (std::int32_t x = 0; x < SurfaceWidth; ++x) ASSERT_EQ(s.Pixel(x, y), PenColor);
}

TEST(Clip, ReportsTheBoundsOfWhatItDrew) {
  TSurface s(SurfaceWidth, SurfaceHeight, clWhite);
  std::vector<TRect> reports;
  s.OnChange = [&](const TRect& r) { reports.push_back(r); };
  DrawLine(s, {-10, 10}, {30, 30}, {PenColor, 3, pmCopy});
  ASSERT_EQ(reports.size(), 1u);
  std::int64_t left = SurfaceWidth, top = SurfaceHeight, right = 0, bottom = 0;
  for (const auto& [x, y] : Drawn(s)) {
    left = std::min(left, x), top = std::min(top, y);
    right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
  }
  EXPECT_EQ(reports[0].Left, left);
  EXPECT_EQ(reports[0].Top, top);
  EXPECT_EQ(reports[0].Right, right);
  EXPECT_EQ(reports[0].Bottom, bottom);
}

// A turtle's stroke: the line as DrawLine draws it, then its end pixel set whatever the mode,
// on a surface not all white (so that toggling shows), reported as one change holding both.
TEST(LineWithEnd, IsTheLineAndThenItsEndPixelSetInOneReport) {
  constexpr TColor EndColor = 0x00FF00;
  for (TPenMode mode : {pmCopy, pmNotXor})
    for (std::int32_t width : {1, 3})
      for (TPoint to : {TPoint{30, 20}, TPoint{30, 200}}) {
        const TPoint from{-5, 3};
        TSurface expected(SurfaceWidth, SurfaceHeight, 0x123456), drawn = expected;
        DrawLine(expected, from, to, {PenColor, width, mode});
        if (expected.Contains(to.X, to.Y)) expected.Row(to.Y)[to.X] = EndColor;
        std::vector<TRect> reports;
        drawn.OnChange = [&](const TRect& r) { reports.push_back(r); };
        DrawLineWithEnd(drawn, from, to, {PenColor, width, mode}, EndColor);
        ASSERT_EQ(reports.size(), 1u);
        for (std::int32_t y = 0; y < SurfaceHeight; ++y)
          for (std::int32_t x = 0; x < SurfaceWidth; ++x) {
            ASSERT_EQ(drawn.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
            const TRect& r = reports[0];
            const bool reported = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            if (drawn.Pixel(x, y) != 0x123456) {
              ASSERT_TRUE(reported) << x << "," << y;
            }
          }
      }
}

}  // namespace
