// The software rasteriser: lines, rectangles, ellipses and polygons onto a surface, with the
// platform's pixel rules. Coordinates are 32-bit; anything may lie partly or wholly off the
// surface, and the cost grows with the pixels touched on the surface, not with the nominal size.
#pragma once

#include <span>

#include "../Graphics.h"
#include "SpanWriter.h"
#include "Surface.h"

struct TRasterPen {
  TColor Color = clBlack;
  std::int32_t Width = 1;
  TPenMode Mode = pmCopy;
};

struct TRasterBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

// From 'from' to 'to': with a thin pen the first pixel drawn, the last left out; a wider pen
// draws a round cap at both ends.
void DrawLine(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen);
// The same line, and then its last pixel 'to' set to the colour whatever the pen's mode: a
// turtle's stroke, reported to the surface as one change.
void DrawLineWithEnd(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen, TColor end);
// The box's right and bottom are exclusive; reversed corners draw the same.
void DrawRectangle(TSurface& surface, TRect box, const TRasterPen& pen, const TRasterBrush& brush);
// The ellipse inscribed in the box, outline and fill as for the rectangle.
void DrawEllipse(TSurface& surface, TRect box, const TRasterPen& pen, const TRasterBrush& brush);
// The inside of the closed polygon through the points, by the even-odd rule, in the brush and the
// mode; no outline. A pixel is inside when its centre is; fewer than three points fill nothing.
void FillPolygon(TSurface& surface, std::span<const TPoint> points, TPenMode mode,
                 const TRasterBrush& brush);
// The brush's fill of the pixels x0 <= x < x1 of row y; hatches are aligned to the surface origin.
// It switches the writer to the brush colour (a clear brush draws nothing and leaves it as it is).
void FillBrushSpan(TSpanWriter& out, const TRasterBrush& brush, std::int64_t y, std::int64_t x0,
                   std::int64_t x1);
// The same in two steps, for many spans of one row in the writer's colour: the brush's pixels of
// row y as a mask of x mod 8 (0xFF solid, 0 none), then each span through it.
std::uint8_t BrushRowMask(const TRasterBrush& brush, std::int64_t y);
inline void FillMaskedSpan(TSpanWriter& out, std::uint8_t mask, std::int64_t y, std::int64_t x0,
                           std::int64_t x1) {
  if (mask == 0xFF)
    out.Span(y, x0, x1);
  else if (mask != 0)
    out.PatternSpan(y, x0, x1, mask);
}
