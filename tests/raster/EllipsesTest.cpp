// Tests of ellipses: the centre line's closed form against a plain step-by-step tracer, toggling
// in pmNotXor, the symmetries the outline keeps, wide pens, and huge boxes across the surface.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/raster/EllipseOutline.h"
#include "platform/raster/EllipseStroke.h"
#include "platform/raster/Raster.h"
#include "tests/raster/RasterTestSupport.h"

namespace {

__extension__ typedef __int128 TInt128;

constexpr std::int32_t Huge = 1 << 30;

std::set<std::pair<std::int32_t, std::int32_t>> Drawn(const TSurface& s) {
  std::set<std::pair<std::int32_t, std::int32_t>> drawn;
  for (std::int32_t y = 0; y < s.Height(); ++y)
    for (std::int32_t x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] != clWhite) drawn.insert({x, y});
  return drawn;
}

TColor Toggled(TColor pen, TColor pixel) {
  return ~(pen ^ pixel) & ColorMask;
}

// The tracer that the closed form stands for, walked a pixel at a time: one quarter, from the
// side of the box up and in, as runs of columns (in half pixels from the centre) by row.
struct TQuarterRun {
  std::int64_t Inner, Outer;
};

std::vector<std::optional<TQuarterRun>> TraceQuarter(std::int64_t a, std::int64_t b) {
  const auto f = [&](std::int64_t u, std::int64_t v) -> TInt128 {
    return TInt128{b} * b * u * u + TInt128{a} * a * v * v - TInt128{a} * a * b * b;
  };
  std::vector<std::optional<TQuarterRun>> runs(static_cast<std::size_t>(b / 2 + 1));
  std::int64_t u = a, v = b & 1;
  while (u >= 0) {
    auto& run = runs[static_cast<std::size_t>(v / 2)];
    run = TQuarterRun{u, run ? run->Outer : u};
    const bool up = f(u - 2, v) + f(u - 2, v + 2) <= 0;
    const bool in = f(u, v + 2) + f(u - 2, v + 2) >= 0;
    if (!up && !in) ADD_FAILURE() << "the tracer is stuck at " << u << "," << v;
    if (!up && !in) break;
    if (up) v += 2;
    if (in) u -= 2;
  }
  return runs;
}

// A box at the origin and the tracer's path round it, to hold the outline's rows against.
class TTracedBox {
 public:
  TTracedBox(std::int64_t width, std::int64_t height)
      : width_(width),
        height_(height),
        line_({0, 0, width, height}),
        runs_(TraceQuarter(width - 1, height - 1)) {}

  // Rows 0, step, 2 step, ... each entered on its own.
  void ExpectRows(std::int64_t step = 1) const {
    for (std::int64_t y = 0; y < height_; y += step) Expect(line_.LeftRun(y), y, "row");
  }

  // Rows first to last found in one walk.
  void ExpectWalk(std::int64_t first, std::int64_t last) const {
    const auto runs = line_.LeftRuns(first, last);
    ASSERT_EQ(static_cast<std::int64_t>(runs.size()), last - first + 1);
    for (std::int64_t y = first; y <= last; ++y)
      Expect(runs[static_cast<std::size_t>(y - first)], y, "walk");
  }

 private:
  void Expect(const std::optional<TEllipseOutline::TRun>& got, std::int64_t y,
              const char* how) const {
    std::optional<TQuarterRun> run;
    if (y >= 0 && y < height_)
      run = runs_[static_cast<std::size_t>(std::abs(2 * y - (height_ - 1)) / 2)];
    ASSERT_EQ(got.has_value(), run.has_value())
        << width_ << "x" << height_ << " " << how << " " << y;
    if (!run) return;
    EXPECT_EQ(got->Left, (width_ - 1 - run->Outer) / 2)
        << width_ << "x" << height_ << " " << how << " " << y;
    EXPECT_EQ(got->Right, (width_ - 1 - run->Inner) / 2)
        << width_ << "x" << height_ << " " << how << " " << y;
  }

  std::int64_t width_, height_;
  TEllipseOutline line_;
  std::vector<std::optional<TQuarterRun>> runs_;
};

// Every row on its own, and walks entered at every row: out to the bottom (across the middle
// from the top half) and out to the top, each reaching past the box.
TEST(EllipseOutlineTest, EveryRowOfEverySmallBoxIsWhereTheTracerGoes) {
  for (std::int64_t width = 3; width <= 60; ++width)
    for (std::int64_t height = 3; height <= 60; ++height) {
      const TTracedBox box(width, height);
      box.ExpectRows();
      for (std::int64_t y = 0; y < height; ++y) {
        box.ExpectWalk(y, height);
        box.ExpectWalk(-1, y);
      }
    }
}

TEST(EllipseOutlineTest, LargeBoxesFollowTheTracerToo) {
  std::mt19937_64 random(2024);
  for (int i = 0; i < 40; ++i) {
    const std::int64_t width = 3 + static_cast<std::int64_t>(random() % 200000);
    const std::int64_t height = 3 + static_cast<std::int64_t>(random() % 200000);
    const TTracedBox box(width, height);
    box.ExpectRows(1 + height / 3000);
    // Walks at the top, across the middle and from anywhere.
    const std::int64_t from =
        static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(height));
    box.ExpectWalk(-5, std::min<std::int64_t>(height, 2000));
    box.ExpectWalk(height / 2 - 1000, height / 2 + 1000);
    box.ExpectWalk(from, from + 2000);
  }
  // Tall and narrow, where the tips of the centre column are cut short, and a big circle.
  for (const auto& [width, height] : {std::pair{3, 100000}, {6, 77777}}) {
    const TTracedBox box(width, height);
    box.ExpectRows();
    box.ExpectWalk(-1, height);
  }
  const TTracedBox circle(2000001, 2000001);
  circle.ExpectRows(997);
  for (const std::int64_t from : {0, 400000, 585000, 999000, 1600000})
    circle.ExpectWalk(from, from + 3000);
}

TEST(EllipseOutlineTest, ThinBoxesAreAllLine) {
  for (const auto& [width, height] : {std::pair{1, 1}, {1, 7}, {2, 9}, {9, 1}, {9, 2}, {2, 2}}) {
    const TEllipseOutline line({10, 20, 10 + width, 20 + height});
    EXPECT_FALSE(line.HasInside());
    for (std::int64_t y = 20; y < 20 + height; ++y) {
      const auto run = line.LeftRun(y);
      ASSERT_TRUE(run.has_value());
      EXPECT_EQ(run->Left, 10);
      EXPECT_EQ(line.Mirror(run->Left), 10 + width - 1);
    }
    EXPECT_FALSE(line.LeftRun(19).has_value());
    EXPECT_FALSE(line.LeftRun(20 + height).has_value());
  }
}

TEST(EllipseTest, SmallBoxes) {
  const auto draw = [](TRect box, std::int32_t width) {
    TSurface s(8, 8);
    DrawEllipse(s, box, {clBlack, width, pmCopy}, {clWhite, bsClear});
    return Drawn(s);
  };
  using TPixels = std::set<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(draw({2, 2, 3, 3}, 1), TPixels{});
  EXPECT_EQ(draw({2, 2, 3, 3}, 3), (TPixels{{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}));
  EXPECT_EQ(draw({2, 2, 4, 4}, 1), (TPixels{{2, 2}, {3, 2}, {2, 3}, {3, 3}}));
  EXPECT_EQ(draw({2, 2, 5, 5}, 1), (TPixels{{3, 2}, {2, 3}, {4, 3}, {3, 4}}));
  for (const std::int32_t width : {1, 3, 20}) {
    EXPECT_EQ(draw({2, 2, 2, 6}, width), TPixels{});
    EXPECT_EQ(draw({2, 2, 6, 2}, width), TPixels{});
  }
  // Width 0 and ignored negative widths draw like 1; reversed corners draw the same.
  EXPECT_EQ(draw({1, 1, 7, 6}, 0), draw({1, 1, 7, 6}, 1));
  EXPECT_EQ(draw({1, 1, 7, 6}, -4), draw({1, 1, 7, 6}, 1));
  EXPECT_EQ(draw({7, 6, 1, 1}, 3), draw({1, 1, 7, 6}, 3));
}

// Boxes of every shape the rules tell apart: single pixels, thin and tiny ones, tall narrow ones
// whose tips are cut short, wide flat ones, reversed corners, and boxes over the surface's edges.
const TRect Boxes[] = {{10, 10, 11, 11}, {10, 10, 11, 16}, {10, 10, 16, 11},  {10, 10, 12, 12},
                       {10, 10, 13, 13}, {10, 10, 12, 30}, {10, 10, 13, 30},  {8, 12, 48, 17},
                       {10, 10, 30, 22}, {30, 22, 10, 10}, {-5, -3, 8, 40},   {25, 20, 60, 50},
                       {3, 4, 36, 27},   {5, 5, 45, 35},   {-30, -20, 70, 60}};

class EllipseToggleTest : public TToggleTest {};

TEST_P(EllipseToggleTest, DrawingTwiceGivesEveryPixelBack) {
  for (const TRect& box : Boxes) {
    TSurface s = Speckled(48, 40);
    const auto before = Pixels(s);
    DrawEllipse(s, box, Pen(pmNotXor), Brush());
    DrawEllipse(s, box, Pen(pmNotXor), Brush());
    EXPECT_EQ(Pixels(s), before) << "box " << box.Left << "," << box.Top;
  }
}

// On white, a pixel toggled once shows the drawing colour and twice white again, so a toggled
// ellipse shows what a copied one does wherever no pixel is written twice: everywhere for a wide
// pen, whose fill lies apart from its outline, and for a thin pen everywhere but where its outline
// covers its fill, which then shows the pen toggled over the brush. (The original engine toggles
// some pixels of thin outlines twice, in one-pixel-wide boxes and the middle row of flat ones.)
TEST_P(EllipseToggleTest, NoPixelIsWrittenTwice) {
  for (const TRect& box : Boxes) {
    TSurface copied(48, 40), toggled(48, 40), fill(48, 40);
    DrawEllipse(copied, box, Pen(pmCopy), Brush());
    DrawEllipse(toggled, box, Pen(pmNotXor), Brush());
    // A white pen toggles nothing: this shows the fill alone.
    DrawEllipse(fill, box, {clWhite, GetParam().Width, pmNotXor}, Brush());
    for (std::int32_t y = 0; y < 40; ++y)
      for (std::int32_t x = 0; x < 48; ++x) {
        const TColor under = fill.Row(y)[x], over = copied.Row(y)[x];
        const TColor expected =
            under == BrushColor && over == PenColor ? Toggled(PenColor, BrushColor) : over;
        ASSERT_EQ(toggled.Row(y)[x], expected)
            << "box " << box.Left << "," << box.Top << " pixel " << x << "," << y;
      }
  }
}

INSTANTIATE_TEST_SUITE_P(WidthsAndBrushes, EllipseToggleTest,
                         testing::ValuesIn(ToggleCases({0, 1, 2, 3, 7, 40})), ToggleCaseName);

// A thin outline is its own mirror image both ways; a wide pen of odd width keeps top and bottom
// alike, but its diagonal steps reach further out to the right than to the left.
TEST(EllipseTest, Symmetries) {
  const TRect boxes[] = {{4, 4, 45, 35}, {4, 4, 44, 34}, {6, 3, 13, 37}, {2, 9, 47, 16}};
  for (const TRect& box : boxes) {
    for (const std::int32_t width : {1, 3, 5, 9}) {
      TSurface s(50, 40);
      DrawEllipse(s, box, {clBlack, width, pmCopy}, {clWhite, bsClear});
      const std::int32_t mirrorX = box.Left + box.Right - 1, mirrorY = box.Top + box.Bottom - 1;
      for (std::int32_t y = 0; y < 40; ++y)
        for (std::int32_t x = 0; x < 50; ++x) {
          if (s.Contains(x, mirrorY - y)) {
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(x, mirrorY - y)) << width << " at " << x << "," << y;
          }
          if (width == 1 && s.Contains(mirrorX - x, y)) {
            ASSERT_EQ(s.Pixel(x, y), s.Pixel(mirrorX - x, y)) << x << "," << y;
          }
        }
    }
  }
}

TEST(EllipseTest, WidePensFillOnlyWhatLiesInsideThePen) {
  TSurface s(60, 50);
  DrawEllipse(s, {5, 5, 55, 45}, {clBlack, 5, pmNotXor}, {clRed, bsSolid});
  std::int64_t red = 0;
  for (std::int32_t y = 0; y < 50; ++y)
    for (std::int32_t x = 0; x < 60; ++x) {
      const TColor c = s.Pixel(x, y);
      ASSERT_TRUE(c == clWhite || c == clBlack || c == clRed) << x << "," << y;
      red += c == clRed;
    }
  EXPECT_GT(red, 900);
  // Along the middle row: white, pen, fill, pen, white.
  EXPECT_EQ(s.Pixel(2, 25), clWhite);
  EXPECT_EQ(s.Pixel(5, 25), clBlack);
  EXPECT_EQ(s.Pixel(30, 25), clRed);
  EXPECT_EQ(s.Pixel(54, 25), clBlack);
  EXPECT_EQ(s.Pixel(58, 25), clWhite);
}

// An ellipse seen through a short surface at many heights, cut off at the top, the bottom or both:
// each row shows what the same row of the whole ellipse shows, fill included, for pens of odd
// widths (whose rows below the middle are found from those above) and even ones. The heights are
// eight rows apart, as the hatch repeats from the surface's origin.
TEST(EllipseTest, ClippedRowsAreRowsOfTheWholeEllipse) {
  const TRect boxes[] = {{10, 30, 50, 60}, {10, 30, 51, 61}, {40, 30, 53, 80}, {5, 30, 65, 39}};
  for (const TRect& box : boxes)
    for (const std::int32_t width : {1, 2, 3, 5, 8, 13}) {
      const TRasterPen pen{PenColor, width, pmCopy};
      const TRasterBrush brush{BrushColor, bsCross};
      TSurface whole(70, 120);
      DrawEllipse(whole, box, pen, brush);
      for (std::int32_t shift = 0; shift <= 104; shift += 8) {
        TSurface window(70, 16);
        DrawEllipse(window, {box.Left, box.Top - shift, box.Right, box.Bottom - shift}, pen, brush);
        for (std::int32_t y = 0; y < 16; ++y)
          for (std::int32_t x = 0; x < 70; ++x)
            ASSERT_EQ(window.Pixel(x, y), whole.Pixel(x, y + shift))
                << "box " << box.Left << "," << box.Top << " width " << width << " shift " << shift
                << " at " << x << "," << y;
      }
    }
}

// Beyond the traced widths the pen covers the band between two ellipses: round a circle it still
// covers what a slightly narrower traced pen covers, and it leaves the inside and the outside.
TEST(EllipseTest, PensBeyondTheTracedWidthsStayRound) {
  const std::int32_t traced = TEllipseStroke::TracedWidths;
  // A circle of radius 1600 whose right-hand side crosses the surface at x = 800.
  const TRect box{800 - 3200, 50 - 1600, 800, 50 + 1600};
  TSurface narrow(1600, 100), wide(1600, 100);
  DrawEllipse(narrow, box, {clBlack, traced - 8, pmCopy}, {clWhite, bsClear});
  DrawEllipse(wide, box, {clBlack, traced + 1, pmCopy}, {clWhite, bsClear});
  const auto covered = Drawn(wide);
  for (const auto& pixel : Drawn(narrow)) ASSERT_TRUE(covered.count(pixel)) << pixel.first;
  EXPECT_EQ(wide.Pixel(100, 50), clWhite);
  EXPECT_EQ(wide.Pixel(1500, 50), clWhite);
  EXPECT_EQ(wide.Pixel(800, 50), clBlack);
}

// The same huge circle seen through the surface at its top and, mirrored, at its bottom: both
// must show the same pixels (pens of odd width keep top and bottom alike), which only exact
// arithmetic far from the origin gives.
TEST(EllipseTest, HugeCirclesAreExactFarFromTheOrigin) {
  for (const std::int32_t width : {1, 3, 13}) {
    TSurface top(120, 60), bottom(120, 60);
    const TRasterPen pen{clBlack, width, pmCopy};
    const std::int32_t height = Max32 - 63;  // 2^31 - 64
    DrawEllipse(top, {50 - Huge, 20, 50 + Huge, 20 + height}, pen, {clRed, bsSolid});
    DrawEllipse(bottom, {50 - Huge, 40 - height, 50 + Huge, 40}, pen, {clRed, bsSolid});
    for (std::int32_t y = 0; y < 60; ++y)
      for (std::int32_t x = 0; x < 120; ++x)
        ASSERT_EQ(top.Pixel(x, y), bottom.Pixel(x, 59 - y)) << width << " at " << x << "," << y;
    EXPECT_EQ(top.Pixel(50, 20), clBlack);
    EXPECT_EQ(top.Pixel(50, 19 - width / 2), clWhite);
    EXPECT_EQ(top.Pixel(50, 40), clRed);
  }
}

// Arcs of circles of radius about 2^30 where they cross the surface: every pixel drawn lies next
// to the exact circle, and the arc runs unbroken from one edge of the surface to another.
TEST(EllipseTest, HugeCircleArcsFollowTheEquation) {
  struct TArc {
    std::int64_t CentreX, CentreY, Radius;
  };
  const std::int64_t r = Huge - 100;
  const TArc arcs[] = {
      {200, 150 + r, r},                         // the flat top of the circle, in long runs
      {150 + r, 200, r},                         // its steep left side, a pixel a row
      {200 + 759250125, 150 + 759250125, Huge},  // slanting at 45 degrees
  };
  for (const TArc& arc : arcs) {
    const TRect box{static_cast<std::int32_t>(arc.CentreX - arc.Radius),
                    static_cast<std::int32_t>(arc.CentreY - arc.Radius),
                    static_cast<std::int32_t>(arc.CentreX + arc.Radius + 1),
                    static_cast<std::int32_t>(arc.CentreY + arc.Radius + 1)};
    TSurface s(400, 300);
    DrawEllipse(s, box, {clBlack, 1, pmCopy}, {clWhite, bsClear});
    const auto inside = [&](std::int64_t x, std::int64_t y) {
      const TInt128 dx = x - arc.CentreX, dy = y - arc.CentreY;
      return dx * dx + dy * dy <= TInt128{arc.Radius} * arc.Radius;
    };
    std::int64_t drawn = 0;
    for (std::int32_t y = 0; y < 300; ++y)
      for (std::int32_t x = 0; x < 400; ++x) {
        if (s.Pixel(x, y) != clBlack) continue;
        ++drawn;
        bool crossed = false;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          crossed |= inside(x, y) != inside(x + dx, y + dy);
        ASSERT_TRUE(crossed) << arc.CentreX << ": " << x << "," << y;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            neighbours += (dx != 0 || dy != 0) && s.Pixel(x + dx, y + dy) == clBlack;
        const bool edge = x == 0 || y == 0 || x == 399 || y == 299;
        ASSERT_GE(neighbours, edge ? 1 : 2) << arc.CentreX << ": " << x << "," << y;
      }
    EXPECT_GT(drawn, 280) << arc.CentreX;
  }
}

TEST(EllipseTest, BoxesAtTheEndsOfThe32BitRange) {
  const TRect boxes[] = {{Min32, Min32, Max32, Max32},
                         {Max32, Max32, Min32, Min32},
                         {Min32, 10, Max32, 40},
                         {-10, Min32, 30, Max32},
                         {Max32 - 5, Max32 - 5, Max32, Max32},
                         {Min32, Min32, Min32 + 3, Min32 + 3}};
  for (const TRect& box : boxes)
    for (const std::int32_t width : {1, 3, 1000, 5000, Max32}) {
      TSurface s(64, 48);
      DrawEllipse(s, box, {clBlack, width, pmNotXor}, {clRed, bsDiagCross});
      DrawEllipse(s, box, {clBlack, width, pmNotXor}, {clRed, bsDiagCross});
      EXPECT_EQ(Drawn(s).size(), 0u) << box.Left << "," << box.Top << " width " << width;
    }
  // Inside the largest ellipse, far from its line, a thin pen leaves the fill alone.
  TSurface s(64, 48);
  DrawEllipse(s, {Min32, Min32, Max32, Max32}, {clBlack, 1, pmCopy}, {clRed, bsSolid});
  EXPECT_EQ(s.Pixel(0, 0), clRed);
  EXPECT_EQ(s.Pixel(63, 47), clRed);
}

}  // namespace
