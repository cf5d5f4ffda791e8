// A surface that was once larger keeps its rows farther apart than its width: every drawing on
// it must come out as on a surface that never was, and leave its hidden part alone.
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
