// The canvas: the platform's drawing calls turned into raster operations on the surface. While
// Halt unwinds, nothing is drawn.
#include "Canvas.h"

#include "SysUtils.h"
#include "raster/Raster.h"
#include "raster/TextRenderer.h"

namespace {
TRasterPen RasterPen(const TPen& pen) {
  return {pen.Color(), pen.Width(), pen.Mode()};
}
TRasterBrush RasterBrush(const TBrush& brush) {
  return {brush.Color(), brush.Style()};
}
}  // namespace

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  // Returning here also leaves the current position where it was, not just the pixels.
  if (HaltUnwinding()) return;
  DrawLine(surface_, penPos_, {x, y}, RasterPen(pen_));
  // The end pixel was left out, so a following LineTo starts on it: from (0,0) to (5,0) to (5,5),
  // the corner (5,0) is drawn by the second line.
  penPos_ = {x, y};
}

void TCanvas::LineToWithEnd(std::int32_t x, std::int32_t y, TColor end) {
  if (HaltUnwinding()) return;
  DrawLineWithEnd(surface_, penPos_, {x, y}, RasterPen(pen_), end);
  penPos_ = {x, y};
}

void TCanvas::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom) {
  if (HaltUnwinding()) return;
  DrawRectangle(surface_, {left, top, right, bottom}, RasterPen(pen_), RasterBrush(brush_));
}

void TCanvas::Ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom) {
  if (HaltUnwinding()) return;
  DrawEllipse(surface_, {left, top, right, bottom}, RasterPen(pen_), RasterBrush(brush_));
}

void TCanvas::FillPolygon(std::span<const TPoint> points) {
  ::FillPolygon(surface_, points, pen_.Mode(), RasterBrush(brush_));
}

TColor TCanvas::Pixel(std::int32_t x, std::int32_t y) const {
  return surface_.Pixel(x, y);
}

void TCanvas::SetPixel(std::int32_t x, std::int32_t y, TColor color) {
  if (HaltUnwinding()) return;
  // Must come before the row is indexed; a point outside changes nothing and reports nothing.
  if (!surface_.Contains(x, y)) return;
  surface_.Row(y)[x] = color & ColorMask;
  // Right and bottom are exclusive, so pixel (3,4) is reported as {3,4,4,5}.
  surface_.ReportChange({x, y, x + 1, y + 1});
}

std::int32_t DefaultTextSize() {
  return TTextRenderer::Default().TextHeight();
}

void TCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
  if (HaltUnwinding()) return;
  const TTextRenderer& renderer = TTextRenderer::Sized(font_.Size());
  std::optional<TColor> background;
  // With any other brush style the background stays empty and the cells are not filled.
  if (brush_.Style() == bsSolid) background = brush_.Color();
  renderer.Draw(surface_, x, y, text, font_.Color(), background);
  // The sum is taken in 64 bits because signed 32-bit overflow is undefined; the cast then wraps,
  // so x 2147483647 plus width 10 gives -2147483639.
  penPos_ = {static_cast<std::int32_t>(x + static_cast<std::int64_t>(renderer.TextWidth(text))), y};
}

std::int32_t TCanvas::TextWidth(const std::string& text) const {
  return TTextRenderer::Sized(font_.Size()).TextWidth(text);
}

// The height depends on the font size alone; the text is ignored, even when empty.
std::int32_t TCanvas::TextHeight(const std::string&) const {
  return TTextRenderer::Sized(font_.Size()).TextHeight();
}
