// Tests of rectangles and brush fills: toggling in pmNotXor, wide pens, hatch alignment, boxes far
// outside the surface, and the rules of the platform's brush and pen objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/raster/Raster.h"
#include "tests/raster/RasterTestSupport.h"

namespace {

// Boxes of every shape the rules tell apart: a single pixel, thin ones, small squares, reversed
// corners, and boxes that hang over the surface's edges.
const TRect Boxes[] = {{10, 10, 11, 11}, {10, 10, 11, 16}, {10, 10, 16, 11}, {10, 10, 12, 12},
                       {10, 10, 13, 13}, {10, 10, 30, 22}, {30, 22, 10, 10}, {-5, -3, 8, 40},
                       {25, 20, 60, 50}, {3, 4, 36, 27}};

class RectangleToggleTest : public TToggleTest {};

TEST_P(RectangleToggleTest, DrawingTwiceGivesEveryPixelBack) {
  for (const TRect& box : Boxes) {
    TSurface s = Speckled(40, 32);
    const auto before = Pixels(s);
    DrawRectangle(s, box, Pen(pmNotXor), Brush());
    const bool thinDot =
        GetParam().Width <= 1 && box.Right - box.Left == 1 && box.Bottom - box.Top == 1;
    if (!thinDot) {
      EXPECT_NE(Pixels(s), before) << "box " << box.Left << "," << box.Top;
    }
    DrawRectangle(s, box, Pen(pmNotXor), Brush());
    EXPECT_EQ(Pixels(s), before) << "box " << box.Left << "," << box.Top;
  }
}

// On white, toggling a pixel once gives the drawing colour and twice white again, so a toggled
// rectangle equals a copied one exactly when no pixel of it is written twice.
TEST_P(RectangleToggleTest, NoPixelIsWrittenTwice) {
  for (const TRect& box : Boxes) {
    TSurface copied(40, 32), toggled(40, 32);
    DrawRectangle(copied, box, Pen(pmCopy), Brush());
    DrawRectangle(toggled, box, Pen(pmNotXor), Brush());
    EXPECT_EQ(Pixels(toggled), Pixels(copied)) << "box " << box.Left << "," << box.Top;
  }
}

INSTANTIATE_TEST_SUITE_P(WidthsAndBrushes, RectangleToggleTest,
                         testing::ValuesIn(ToggleCases({0, 1, 2, 3, 6})), ToggleCaseName);

// The box drawn on white, as one character a pixel: '#' pen, 'o' brush, '.' untouched.
std::vector<std::string> Picture(TRect box, std::int32_t width, std::int32_t size) {
  TSurface s(size, size);
  DrawRectangle(s, box, {clBlack, width, pmCopy}, {BrushColor, bsSolid});
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < size; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < size; ++x)
      row += s.Row(y)[x] == clBlack ? '#' : s.Row(y)[x] == BrushColor ? 'o' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(RectangleTest, ThinPenOutlinesTheEdgePixelsAndFillsInside) {
  EXPECT_EQ(Picture({1, 1, 5, 4}, 1, 6),
            (std::vector<std::string>{"......", ".####.", ".#oo#.", ".####.", "......", "......"}));
  // Width 0 draws as width 1; a one-pixel box has no outline at all.
  EXPECT_EQ(Picture({1, 1, 5, 4}, 0, 6), Picture({1, 1, 5, 4}, 1, 6));
  EXPECT_EQ(Picture({2, 2, 3, 3}, 1, 6), Picture({0, 0, 0, 0}, 1, 6));
  // A box one pixel wide is a line of its height.
  EXPECT_EQ(Picture({2, 1, 3, 4}, 1, 6),
            (std::vector<std::string>{"......", "..#...", "..#...", "..#...", "......", "......"}));
}

TEST(RectangleTest, EmptyBoxesDrawNothing) {
  for (std::int32_t width : {1, 3, 8}) {
    EXPECT_EQ(Picture({3, 3, 3, 7}, width, 10), Picture({0, 0, 0, 0}, 1, 10));
    EXPECT_EQ(Picture({3, 3, 7, 3}, width, 10), Picture({0, 0, 0, 0}, 1, 10));
  }
}

TEST(RectangleTest, EvenWidthsReachFurtherLeftAndUp) {
  EXPECT_EQ(Picture({2, 2, 6, 6}, 2, 8),
            (std::vector<std::string>{"........", ".#####..", ".#####..", ".##o##..", ".#####..",
                                      ".#####..", "........", "........"}));
  EXPECT_EQ(
      Picture({3, 3, 10, 10}, 4, 12),
      (std::vector<std::string>{"............", "..########..", ".##########.", ".##########.",
                                ".##########.", ".####oo####.", ".####oo####.", ".##########.",
                                ".##########.", ".##########.", "..########..", "............"}));
}

// Wide pens: a band centred on the edge pixels, w/2 out to the left and top and (w-1)/2 to the
// right and bottom, the fill exactly inside it, and each outer corner rounded like the original's
// round pen: per row from the top, the pixels the corner leaves out.
TEST(RectangleTest, WidePensRoundTheirCorners) {
  const struct {
    std::int32_t Width;
    std::vector<int> Insets;
  } cases[] = {
      {3, {1, 0}},           {4, {1, 0, 0}},          {5, {1, 0, 0}},     {6, {2, 1, 0}},
      {7, {2, 1, 0, 0}},     {9, {3, 1, 1, 0}},       {10, {3, 2, 1, 0}}, {12, {4, 2, 1, 1, 0}},
      {13, {4, 3, 2, 1, 0}}, {15, {5, 3, 2, 1, 1, 0}}};
  const TRect box{30, 30, 70, 60};
  for (const auto& c : cases) {
    const auto rows = Picture(box, c.Width, 100);
    const std::int32_t before = c.Width / 2, after = (c.Width - 1) / 2;
    const std::int32_t outerLeft = box.Left - before, outerRight = box.Right - 1 + after;
    for (std::size_t i = 0; i < c.Insets.size(); ++i) {
      const std::string& top = rows[box.Top - before + i];
      const std::string& bottom = rows[box.Bottom - 1 + after - i];
      const std::string expected = std::string(outerLeft + c.Insets[i], '.') +
                                   std::string(outerRight - outerLeft + 1 - 2 * c.Insets[i], '#') +
                                   std::string(100 - outerRight - 1 + c.Insets[i], '.');
      EXPECT_EQ(top, expected) << "width " << c.Width << ", row " << i;
      EXPECT_EQ(bottom, expected) << "width " << c.Width << ", row " << i << " from the bottom";
    }
    const std::string& middle = rows[45];
    EXPECT_EQ(middle.find_first_of("#o"), static_cast<std::size_t>(outerLeft)) << c.Width;
    EXPECT_EQ(middle.find_first_of('o'), static_cast<std::size_t>(box.Left + after + 1)) << c.Width;
    EXPECT_EQ(middle.find_last_of('o'), static_cast<std::size_t>(box.Right - 1 - before - 1))
        << c.Width;
    EXPECT_EQ(middle.find_last_of("#o"), static_cast<std::size_t>(outerRight)) << c.Width;
  }
}

// A pen wider than the box covers it whole and leaves no room for the fill.
TEST(RectangleTest, PenWiderThanTheBoxLeavesNoFill) {
  for (const auto& row : Picture({10, 10, 14, 13}, 9, 24))
    EXPECT_EQ(row.find('o'), std::string::npos);
}

// Each hatch as a rule on surface coordinates; the boxes start at different offsets from the
// surface's origin, and the pattern must not move with them.
TEST(BrushFillTest, HatchesFollowTheSurfaceOrigin) {
  const struct {
    TBrushStyle Style;
    bool (*IsLine)(std::int64_t x, std::int64_t y);
  } hatches[] = {
      {bsHorizontal, [](std::int64_t, std::int64_t y) { return y % 8 == 3; }},
      {bsVertical, [](std::int64_t x, std::int64_t) { return x % 8 == 4; }},
      {bsFDiagonal, [](std::int64_t x, std::int64_t y) { return (x - y + 64) % 8 == 0; }},
      {bsBDiagonal, [](std::int64_t x, std::int64_t y) { return (x + y) % 8 == 7; }},
      {bsCross, [](std::int64_t x, std::int64_t y) { return y % 8 == 3 || x % 8 == 4; }},
      {bsDiagCross,
       [](std::int64_t x, std::int64_t y) { return (x - y + 64) % 8 == 0 || (x + y) % 8 == 7; }},
  };
  for (const auto& h : hatches) {
    for (const TRect box : {TRect{0, 0, 30, 30}, TRect{3, 5, 29, 26}, TRect{-7, -2, 40, 17}}) {
      TSurface s = Speckled(32, 32);
      const auto before = Pixels(s);
      DrawRectangle(s, box, {PenColor, 1, pmCopy}, {BrushColor, h.Style});
      for (std::int32_t y = std::max(box.Top + 1, 0); y < box.Bottom - 1; ++y)
        for (std::int32_t x = std::max(box.Left + 1, 0); x < std::min(box.Right - 1, 32); ++x)
          ASSERT_EQ(s.Row(y)[x], h.IsLine(x, y) ? BrushColor : before[y * 32 + x])
              << "style " << static_cast<int>(h.Style) << " at (" << x << ", " << y << ")";
    }
  }
}

TEST(BrushFillTest, FillsInTheBrushColourUnderThePenMode) {
  TSurface s(16, 1, 0x00FF00);
  TSpanWriter out(s, PenColor, pmNotXor);
  FillBrushSpan(out, {BrushColor, bsSolid}, 0, 2, 6);
  FillBrushSpan(out, {BrushColor, bsClear}, 0, 8, 12);
  const TColor toggled = ~(BrushColor ^ 0x00FF00) & ColorMask;
  for (std::int32_t x = 0; x < 16; ++x)
    EXPECT_EQ(s.Row(0)[x], x >= 2 && x < 6 ? toggled : 0x00FF00) << x;
}

TEST(RectangleFarTest, BoxOverTheWholeRangeShowsOnlyItsFill) {
  for (std::int32_t width : {1, 3}) {
    TSurface s(64, 48);
    DrawRectangle(s, {Min32, Min32, Max32, Max32}, {PenColor, width, pmCopy},
                  {BrushColor, bsSolid});
    EXPECT_EQ(Pixels(s), std::vector<TColor>(64 * 48, BrushColor)) << width;
    DrawRectangle(s, {Max32, Max32, Min32, Min32}, {PenColor, width, pmNotXor},
                  {BrushColor, bsDiagCross});
    DrawRectangle(s, {Max32, Max32, Min32, Min32}, {PenColor, width, pmNotXor},
                  {BrushColor, bsDiagCross});
    EXPECT_EQ(Pixels(s), std::vector<TColor>(64 * 48, BrushColor)) << width;
  }
}

TEST(RectangleFarTest, FarEdgesCrossingTheSurfaceDrawOnlyTheirVisiblePart) {
  TSurface s(32, 32);
  DrawRectangle(s, {Min32, 5, Max32, 20}, {PenColor, 3, pmCopy}, {BrushColor, bsSolid});
  for (std::int32_t y = 0; y < 32; ++y) {
    const TColor expected = y >= 4 && y <= 6     ? PenColor
                            : y >= 18 && y <= 20 ? PenColor
                            : y > 6 && y < 18    ? BrushColor
                                                 : clWhite;
    for (std::int32_t x = 0; x < 32; ++x) ASSERT_EQ(s.Row(y)[x], expected) << x << ", " << y;
  }
}

TEST(RectangleFarTest, BoxesOffTheSurfaceTouchNothing) {
  TSurface s(32, 32);
  int reports = 0;
  s.OnChange = [&](const TRect&) { ++reports; };
  const TRect boxes[] = {{Min32, Min32, Min32 + 10, Min32 + 10},
                         {Max32 - 10, 0, Max32, 30},
                         {60, 0, Max32, Max32},
                         {0, Min32, 30, -30}};
  for (const TRect& box : boxes)
    for (std::int32_t width : {1, 3, 20})
      DrawRectangle(s, box, {PenColor, width, pmCopy}, {BrushColor, bsSolid});
  EXPECT_EQ(Pixels(s), Pixels(TSurface(32, 32)));
  EXPECT_EQ(reports, 0);
}

TEST(RectangleFarTest, HugePenCoversTheSurface) {
  TSurface s(32, 32);
  DrawRectangle(s, {10, 10, 20, 20}, {PenColor, Max32, pmCopy}, {BrushColor, bsSolid});
  EXPECT_EQ(Pixels(s), std::vector<TColor>(32 * 32, PenColor));
}

TEST(RectangleTest, ReportsItsBoundsOnce) {
  TSurface s(64, 64);
  std::vector<TRect> reports;
  s.OnChange = [&](const TRect& r) { reports.push_back(r); };
  DrawRectangle(s, {10, 12, 30, 40}, {PenColor, 3, pmCopy}, {BrushColor, bsSolid});
  EXPECT_EQ(reports, (std::vector<TRect>{{9, 11, 31, 41}}));
}

// The platform's brush and pen objects, setter by setter.
TEST(BrushRuleTest, SettersFollowThePlatformRules) {
  const struct {
    const char* What;
    void (*Apply)(TBrush&);
    TBrushStyle Style;
    TColor Color;
  } cases[] = {
      {"new brush", [](TBrush&) {}, bsSolid, clWhite},
      {"colour of a solid brush", [](TBrush& b) { b.SetColor(clRed); }, bsSolid, clRed},
      {"clear makes it white",
       [](TBrush& b) {
         b.SetColor(clRed);
         b.SetStyle(bsClear);
       },
       bsClear, clWhite},
      {"colour of a clear brush makes it solid",
       [](TBrush& b) {
         b.SetStyle(bsClear);
         b.SetColor(clBlue);
       },
       bsSolid, clBlue},
      {"a hatch keeps its colour",
       [](TBrush& b) {
         b.SetColor(clBlue);
         b.SetStyle(bsCross);
         b.SetColor(clRed);
       },
       bsCross, clRed},
      {"leaving clear keeps white",
       [](TBrush& b) {
         b.SetColor(clBlue);
         b.SetStyle(bsClear);
         b.SetStyle(bsHorizontal);
       },
       bsHorizontal, clWhite},
  };
  for (const auto& c : cases) {
    TBrush brush;
    c.Apply(brush);
    EXPECT_EQ(brush.Style(), c.Style) << c.What;
    EXPECT_EQ(brush.Color(), c.Color) << c.What;
  }
}

TEST(BrushRuleTest, NegativePenWidthIsIgnored) {
  TPen pen;
  pen.SetWidth(3);
  pen.SetWidth(-1);
  EXPECT_EQ(pen.Width(), 3);
  pen.SetWidth(0);
  EXPECT_EQ(pen.Width(), 0);
}

}  // namespace
