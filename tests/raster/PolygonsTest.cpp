// Filled polygons: the pixels whose centres lie inside by the even-odd rule, checked against a
// count of edge crossings made here; toggled twice they give every pixel back; far-off and huge
// corners are clipped exactly.
#include <random>
#include <span>
#include <vector>

#include "RasterTestSupport.h"

namespace {

using TOutline = std::vector<TPoint>;

// Is the centre of pixel (x, y) inside by the even-odd rule? Counts the edges that cross the
// centre's row at or left of it, in exact integers; a centre never lies on a corner's row.
bool InsideByCrossings(const TOutline& outline, std::int64_t x, std::int64_t y) {
  bool inside = false;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    TPoint a = outline[i], b = outline[(i + 1) % outline.size()];
    if (a.Y > b.Y) std::swap(a, b);
    if (!(a.Y <= y && y < b.Y)) continue;
    // Crossing at a.X + t dx / d with t = 2(y - a.Y) + 1 and d = 2 dy; left of or at x + 1/2?
    // Corners at the 32-bit limits make products of 66 bits.
    __extension__ using TWide = __int128;
    const TWide t = 2 * (y - a.Y) + 1, d = 2 * (TWide{b.Y} - a.Y);
    if (2 * TWide{a.X} * d + 2 * t * (TWide{b.X} - a.X) <= (2 * TWide{x} + 1) * d) inside = !inside;
  }
  return inside;
}

TSurface Expected(const TSurface& before, const TOutline& outline, TColor color) {
  TSurface expected = before;
  for (std::int32_t y = 0; y < expected.Height(); ++y)
    for (std::int32_t x = 0; x < expected.Width(); ++x)
      if (outline.size() >= 3 && InsideByCrossings(outline, x, y)) expected.Row(y)[x] = color;
  return expected;
}

struct TShape {
  const char* Name;
  TOutline Outline;
};

void PrintTo(const TShape& shape, std::ostream* out) {
  *out << shape.Name;
}

const TShape Shapes[] = {
    {"triangle", {{5, 5}, {50, 12}, {20, 40}}},
    {"square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}},
    {"concave", {{5, 5}, {55, 5}, {55, 40}, {30, 15}, {5, 40}}},
    // A five-pointed star drawn in one line: its middle is covered twice and stays empty.
    {"star", {{30, 2}, {48, 44}, {4, 18}, {56, 18}, {12, 44}}},
    {"overlapping squares",
     {{5, 5}, {35, 5}, {35, 35}, {20, 35}, {20, 20}, {50, 20}, {50, 44}, {5, 44}}},
    {"steep and shallow", {{0, 0}, {1, 45}, {59, 44}, {58, 1}}},
    {"half off the surface", {{-40, -10}, {40, 20}, {-5, 90}}},
    {"repeated corners", {{10, 10}, {10, 10}, {40, 10}, {40, 40}, {40, 40}, {10, 40}}},
    {"flat", {{5, 5}, {50, 5}, {25, 5}}},
    {"two points", {{5, 5}, {50, 40}}},
    {"one point", {{5, 5}}},
    {"none", {}},
};

class FillPolygonShape : public testing::TestWithParam<TShape> {};

TEST_P(FillPolygonShape, FillsThePixelsWhoseCentresAreInside) {
  const TOutline& outline = GetParam().Outline;
  TSurface surface = Speckled(60, 46);
  const TSurface expected = Expected(surface, outline, BrushColor);
  FillPolygon(surface, outline, pmCopy, {BrushColor, bsSolid});
  EXPECT_EQ(Pixels(surface), Pixels(expected));
}

TEST_P(FillPolygonShape, ToggledTwiceGivesEveryPixelBackInEveryStyle) {
  for (const TBrushStyle style : AllStyles) {
    TSurface surface = Speckled(60, 46);
    const std::vector<TColor> before = Pixels(surface);
    FillPolygon(surface, GetParam().Outline, pmNotXor, {BrushColor, style});
    if (style == bsSolid) {
      // Once, it inverts exactly the inside against the brush colour.
      const TSurface inside = Expected(TSurface(60, 46, 0), GetParam().Outline, 1);
      for (std::int32_t y = 0; y < 46; ++y)
        for (std::int32_t x = 0; x < 60; ++x)
          ASSERT_EQ(surface.Pixel(x, y) != before[y * 60 + x], inside.Pixel(x, y) == 1)
              << x << "," << y;
    }
    FillPolygon(surface, GetParam().Outline, pmNotXor, {BrushColor, style});
    EXPECT_EQ(Pixels(surface), before) << "style " << int{style};
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, FillPolygonShape, testing::ValuesIn(Shapes), [](const auto& info) {
  std::string name = info.param.Name;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

TEST(FillPolygon, HatchesLineUpWithTheRectanglesOnes) {
  for (const TBrushStyle style : AllStyles) {
    TSurface polygon(40, 30), rectangle(40, 30);
    FillPolygon(polygon, TOutline{{3, 4}, {34, 4}, {34, 25}, {3, 25}}, pmCopy, {BrushColor, style});
    // The rectangle's fill is what lies inside its one-pixel outline, which a white pen hides.
    DrawRectangle(rectangle, {2, 3, 35, 26}, {clWhite, 1, pmCopy}, {BrushColor, style});
    EXPECT_EQ(Pixels(polygon), Pixels(rectangle)) << "style " << int{style};
  }
}

TEST(FillPolygon, HugeCornersAreClippedExactly) {
  // The diagonal from the lowest corner to the highest is y = x: the pixels left of it are inside
  // and the diagonal's own, whose centres lie on the edge, are not.
  TSurface surface(50, 40);
  FillPolygon(surface, TOutline{{Min32, Min32}, {Max32, Max32}, {Min32, Max32}}, pmCopy,
              {BrushColor, bsSolid});
  for (std::int32_t y = 0; y < 40; ++y)
    for (std::int32_t x = 0; x < 50; ++x)
      ASSERT_EQ(surface.Pixel(x, y), x < y ? BrushColor : clWhite) << x << "," << y;

  // All of the surface, and a sliver far away that touches nothing.
  FillPolygon(surface, TOutline{{Min32, Min32}, {Max32, Min32}, {Max32, Max32}, {Min32, Max32}},
              pmCopy, {PenColor, bsSolid});
  EXPECT_EQ(Pixels(surface), Pixels(TSurface(50, 40, PenColor)));
  FillPolygon(surface, TOutline{{Max32, Min32}, {Max32 - 1, Max32}, {Max32 - 5, Min32}}, pmCopy,
              {BrushColor, bsSolid});
  EXPECT_EQ(Pixels(surface), Pixels(TSurface(50, 40, PenColor)));
}

// Random polygons of every kind the walk must keep in order: many corners crossing each other
// (each row's order changes from one row to the next), corners repeated and on one line, edges
// entering and leaving on the same row, and corners far beyond the surface at the 32-bit limits.
// The incremental order must give exactly the pixels of the crossings counted one by one.
TEST(FillPolygon, RandomAndHostileOutlinesFillByTheirCrossings) {
  std::mt19937 random(20270103);
  const auto near = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    TOutline outline;
    const int corners = near(3, round % 3 == 0 ? 200 : 12);
    for (int i = 0; i < corners; ++i) {
      switch (round % 5) {
        case 0:  // a tangle inside the surface
          outline.push_back({near(-5, 65), near(-5, 50)});
          break;
        case 1:  // few rows, many corners on them
          outline.push_back({near(0, 60), near(0, 4) * 10});
          break;
        case 2:  // reaching far out
          outline.push_back({near(0, 3) ? near(-20, 80) : (near(0, 1) ? Min32 : Max32),
                             near(0, 3) ? near(-20, 70) : (near(0, 1) ? Min32 : Max32)});
          break;
        case 3:  // repeated and collinear corners
          outline.push_back(i % 3 && !outline.empty() ? outline.back()
                                                      : TPoint{near(0, 6) * 10, near(0, 4) * 10});
          break;
        default:  // huge and random
          outline.push_back({near(Min32, Max32), near(-1000, 1000)});
      }
    }
    TSurface surface = Speckled(60, 46);
    const TSurface expected = Expected(surface, outline, BrushColor);
    FillPolygon(surface, outline, pmCopy, {BrushColor, bsSolid});
    ASSERT_EQ(Pixels(surface), Pixels(expected)) << "round " << round;
  }
}

}  // namespace
