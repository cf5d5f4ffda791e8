// The surface's storage and fill. A surface that was once larger keeps its rows farther apart
// than its width: every drawing on it must come out as on a surface that never was, and leave its
// hidden part alone. A fill skips writing pixels it knows to be the colour already: whatever was
// written in between, or kept from before a resize, a fill leaves every pixel its colour.
#include <functional>

#include "RasterTestSupport.h"
#include "platform/raster/TextRenderer.h"

namespace {
constexpr TColor Hidden = 0x00ABCDEF;

// Draws lines, frames, filled and hatched shapes, toggled and copied, and text, partly off the
// surface so that clipping counts too.
void DrawEverything(TSurface& s) {
  for (const std::int32_t width : {1, 2, 5}) {
    DrawLine(s, {-5, 3}, {70, 38 - width}, {PenColor, width, pmCopy});
    DrawLine(s, {10, -4}, {30, 50}, {PenColor, width, pmNotXor});
  }
  DrawRectangle(s, {4, 4, 30, 20}, {PenColor, 3, pmNotXor}, {BrushColor, bsDiagCross});
  DrawEllipse(s, {20, 10, 75, 45}, {PenColor, 4, pmCopy}, {BrushColor, bsSolid});
  TTextRenderer::Default().Draw(s, 2, 22, "Malorix", clBlack, 0x00FFFF00);
  TTextRenderer::Default().Draw(s, 50, 1, "xyz", clBlack, std::nullopt);
}
}  // namespace

TEST(SurfaceTest, DrawingOnASurfaceThatWasLargerIsTheSameAndKeepsItsHiddenPart) {
  TSurface fresh = Speckled(64, 40);
  TSurface shrunk(100, 70, Hidden);
  shrunk.Resize(64, 40, Hidden);
  ASSERT_EQ(shrunk.Stride(), 100);
  for (std::int32_t y = 0; y < 40; ++y) std::copy_n(fresh.Row(y), 64, shrunk.Row(y));
  DrawEverything(fresh);
  DrawEverything(shrunk);
  EXPECT_EQ(Pixels(shrunk), Pixels(fresh));
  shrunk.Resize(100, 70, clWhite);
  for (std::int32_t y = 0; y < 70; ++y)
    for (std::int32_t x = y < 40 ? 64 : 0; x < 100; ++x)
      ASSERT_EQ(shrunk.Row(y)[x], Hidden) << x << ", " << y;
}

namespace {
bool AllOf(const TSurface& surface, TColor color) {
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      if (surface.Pixel(x, y) != color) return false;
  return true;
}

struct TCase {
  const char* Name;
  std::function<void(TSurface&)> Before;  // on a 4 x 3 white surface
};
}  // namespace

TEST(SurfaceTest, FillLeavesEveryPixelItsColour) {
  const TCase cases[] = {
      {"nothing", [](TSurface&) {}},
      {"a pixel written", [](TSurface& s) { s.Row(1)[2] = clRed; }},
      {"filled red, then back", [](TSurface& s) { s.Fill(clRed); }},
      {"grown in another colour", [](TSurface& s) { s.Resize(6, 5, clBlue); }},
      {"a pixel written, then grown",
       [](TSurface& s) {
         s.Row(0)[0] = clRed;
         s.Resize(6, 5, clWhite);
       }},
      {"shrunk to nothing and grown",
       [](TSurface& s) {
         s.Row(0)[0] = clRed;
         s.Resize(0, 0, clWhite);
         s.Resize(4, 3, clWhite);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSurface surface(4, 3, clWhite);
    c.Before(surface);
    int reports = 0;
    surface.OnChange = [&](const TRect& rect) {
      ++reports;
      EXPECT_EQ(rect, surface.Bounds());
    };
    surface.Fill(clWhite);
    EXPECT_TRUE(AllOf(surface, clWhite));
    // Reported as a change either way: the window may show something else.
    EXPECT_EQ(reports, 1);
  }
}

// Rows are written out only once drawn on: until then they read as their colour, row by row
// and through a walk over the storage, hidden parts included, whatever happened before.
TEST(SurfaceTest, RowsNotDrawnOnReadAsTheirColourEveryWay) {
  struct TRowCase {
    const char* Name;
    std::function<void(TSurface&)> Steps;          // on a 6 x 4 white surface, grown to 8 x 5
    std::function<TColor(int x, int y)> Expected;  // every pixel of the storage
  };
  const TRowCase cases[] = {
      {"a row drawn on, grown in another colour",
       [](TSurface& s) {
         s.Row(1)[0] = clRed;
         s.Resize(8, 5, clBlue);
       },
       [](int x, int y) { return x == 0 && y == 1 ? clRed
                                 : x < 6 && y < 4 ? clWhite
                                                  : clBlue; }},
      {"filled, a row drawn on, grown in the fill's colour",
       [](TSurface& s) {
         s.Fill(clBlack);
         s.Row(2)[3] = clRed;
         s.Resize(8, 5, clBlack);
       },
       [](int x, int y) { return x == 3 && y == 2 ? clRed : clBlack; }},
      {"shrunk, grown in another colour, a new row drawn on",
       [](TSurface& s) {
         s.Row(0)[5] = clRed;
         s.Resize(2, 2, clWhite);
         s.Resize(8, 5, clBlue);
         s.Row(4)[7] = clBlack;
       },
       [](int x, int y) {
         if (x == 5 && y == 0) return clRed;
         if (x == 7 && y == 4) return clBlack;
         return x < 6 && y < 4 ? clWhite : clBlue;
       }},
      {"drawn on, then filled",
       [](TSurface& s) {
         s.Row(1)[1] = clBlack;
         s.Fill(clRed);
         s.Resize(8, 5, clRed);
       },
       [](int, int) { return clRed; }},
  };
  for (const TRowCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSurface surface(6, 4, clWhite);
    c.Steps(surface);
    ASSERT_EQ(surface.Stride(), 8);
    const TSurface& read = surface;
    for (std::int32_t y = 0; y < 5; ++y)
      for (std::int32_t x = 0; x < 8; ++x)
        ASSERT_EQ(read.Row(y)[x], c.Expected(x, y)) << x << ", " << y;
    const TColor* walk = read.Rows({0, 0, 8, 5});
    for (std::int32_t y = 0; y < 5; ++y)
      for (std::int32_t x = 0; x < 8; ++x)
        ASSERT_EQ(walk[y * 8 + x], c.Expected(x, y)) << x << ", " << y;
  }
}

// Wide rows are written out in pieces: a row written in one piece reads whole everywhere, also
// once the surface has grown in another colour.
TEST(SurfaceTest, ARowWrittenInOnePieceReadsWholeEveryWay) {
  TSurface surface(3000, 3, clWhite);
  surface.Row(1, 2500, 2501)[2500] = clRed;
  surface.Row(2, 10, 20)[15] = clBlack;
  const auto expected = [](std::int32_t x, std::int32_t y, TColor grown) {
    if (x == 2500 && y == 1) return clRed;
    if (x == 15 && y == 2) return clBlack;
    return x < 3000 && y < 3 ? clWhite : grown;
  };
  for (const TColor grown : {clWhite, clBlue}) {
    SCOPED_TRACE(grown);
    if (grown == clBlue) surface.Resize(5000, 4, clBlue);
    const TSurface& read = surface;
    const std::int32_t stride = read.Stride(), height = grown == clBlue ? 4 : 3;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < stride; x += 7)
        ASSERT_EQ(read.Row(y, x, x + 1)[x], expected(x, y, grown)) << x << ", " << y;
      const TColor* row = read.Row(y);
      for (std::int32_t x = 0; x < stride; ++x)
        ASSERT_EQ(row[x], expected(x, y, grown)) << x << ", " << y;
    }
    const TColor* walk = read.Rows({0, 0, stride, height});
    for (std::int32_t y = 0; y < height; ++y)
      for (std::int32_t x = 0; x < stride; ++x)
        ASSERT_EQ(walk[static_cast<std::size_t>(y) * stride + x], expected(x, y, grown))
            << x << ", " << y;
  }
}
