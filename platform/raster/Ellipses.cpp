// Ellipses: the centre line of the ellipse inscribed in the box, drawn with the pen, and the
// brush's fill inside it, row by row over the surface's rows only. A thin pen's fill covers the
// line's own pixels too, as the original engine's does (so in pmNotXor they show the pen toggled
// over the brush); a wide pen's fill is what lies inside the line and outside the pen. Each row's
// pen pixels are written once, so that drawing twice in pmNotXor gives every pixel back.
#include <algorithm>
#include <vector>

#include "EllipseOutline.h"
#include "EllipseStroke.h"
#include "Raster.h"

namespace {

void DrawThin(TSpanWriter& out, const TEllipseBox& box, TColor pen, const TRasterBrush& brush) {
  const TEllipseOutline line(box);
  const bool fill = line.HasInside() && brush.Style != bsClear;
  const std::int64_t first = std::max<std::int64_t>(box.Top, 0);
  const std::int64_t last = std::min<std::int64_t>(box.Bottom, out.Surface().Height()) - 1;
  const auto runs = line.LeftRuns(first, last);
  for (std::int64_t y = first; y <= last; ++y) {
    const auto& run = runs[static_cast<std::size_t>(y - first)];
    if (!run) continue;
    if (fill) FillBrushSpan(out, brush, y, run->Left, line.Mirror(run->Left) + 1);
    out.SetColor(pen);
    const std::int64_t mirrored = line.Mirror(run->Right);
    if (mirrored <= run->Right + 1) {
      out.Span(y, run->Left, line.Mirror(run->Left) + 1);
    } else {
      out.Span(y, run->Left, run->Right + 1);
      out.Span(y, mirrored, line.Mirror(run->Left) + 1);
    }
  }
}

// The gaps the pen leaves inside the line in row y.
void FillInside(TSpanWriter& out, const TRasterBrush& brush, std::int64_t y, std::int64_t left,
                std::int64_t end, const std::vector<TSpan>& spans) {
  std::int64_t x = left;
  for (const TSpan& span : spans) {
    if (span.X0 > x && x < end) FillBrushSpan(out, brush, y, x, std::min(span.X0, end));
    x = std::max(x, span.X1);
  }
  if (x < end) FillBrushSpan(out, brush, y, x, end);
}

void DrawWide(TSpanWriter& out, const TEllipseBox& box, std::int64_t width, TColor pen,
              const TRasterBrush& brush) {
  const TEllipseStroke stroke(box, width, out.Surface().Height());
  const TEllipseOutline& line = stroke.Line();
  const bool fill = line.HasInside() && brush.Style != bsClear;
  std::vector<TSpan> spans;
  for (std::int64_t y = stroke.First(); y <= stroke.Last(); ++y) {
    stroke.Row(y, spans);
    if (fill) {
      if (const auto& run = stroke.LineRun(y))
        FillInside(out, brush, y, run->Left, line.Mirror(run->Left) + 1, spans);
    }
    out.SetColor(pen);
    for (const TSpan& span : spans) out.Span(y, span.X0, span.X1);
  }
}

}  // namespace

void DrawEllipse(TSurface& surface, TRect box, const TRasterPen& pen, const TRasterBrush& brush) {
  const TEllipseBox b{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom),
                      std::max(box.Left, box.Right), std::max(box.Top, box.Bottom)};
  if (b.Left == b.Right || b.Top == b.Bottom) return;
  const std::int64_t width = std::max(pen.Width, 1);
  // The centre line of a 1x1 box is its one pixel, which a thin pen leaves out.
  if (width == 1 && b.Right - b.Left == 1 && b.Bottom - b.Top == 1) return;

  TSpanWriter out(surface, pen.Color, pen.Mode);
  if (width == 1) {
    DrawThin(out, b, pen.Color, brush);
  } else {
    DrawWide(out, b, width, pen.Color, brush);
  }
}
