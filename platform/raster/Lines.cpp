// Lines. A thin pen (width 0 or 1) draws the one-pixel line, first pixel in, last pixel out. A
// wider pen draws the band of the line and a round cap at either end; a line of no length is one
// cap. Every row is written as the union of its parts, so that no pixel is toggled twice in
// pmNotXor. Only rows that meet the surface are visited, each in a few additions, so the cost
// follows the pixels drawn however far off the ends lie.
#include <algorithm>
#include <optional>
#include <utility>

#include "LineBand.h"
#include "LineCap.h"
#include "LineThin.h"
#include "Raster.h"

namespace {

TLineRange Hull(const TLineRange& a, const TLineRange& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Lo, b.Lo), std::max(a.Hi, b.Hi)};
}

// The rows strictly between two caps' boxes.
TLineRange Between(const TLineCap& a, const TLineCap& b) {
  const TLineRange p = a.BoxRows(), q = b.BoxRows();
  return p.Lo <= q.Lo ? TLineRange{p.Hi + 1, q.Lo - 1} : TLineRange{q.Hi + 1, p.Lo - 1};
}

void DrawThin(TSpanWriter& out, TPoint from, TPoint to) {
  TThinLine(from, to, out.Surface().Width(), out.Surface().Height()).Draw(out);
}

// The runs of a row's three parts, merged where they touch or overlap.
void WriteUnion(TSpanWriter& out, std::int64_t y, TLineRange a, TLineRange b, TLineRange c) {
  const auto before = [](const TLineRange& p, const TLineRange& q) { return p.Lo > q.Lo; };
  if (before(a, b)) std::swap(a, b);
  if (before(b, c)) std::swap(b, c);
  if (before(a, b)) std::swap(a, b);
  std::optional<TLineRange> pending;
  for (const TLineRange& run : {a, b, c}) {
    if (run.IsEmpty()) continue;
    if (pending && run.Lo <= pending->Hi + 1) {
      pending->Hi = std::max(pending->Hi, run.Hi);
      continue;
    }
    if (pending) out.Span(y, pending->Lo, pending->Hi + 1);
    pending = run;
  }
  if (pending) out.Span(y, pending->Lo, pending->Hi + 1);
}

// The rows lo to hi, each the union of its parts.
void WriteRows(TSpanWriter& out, const TLineBand& band, const TLineCap& first, const TLineCap& last,
               std::int64_t lo, std::int64_t hi) {
  TLineBand::TRows bandRows(band, lo);
  for (std::int64_t y = lo; y <= hi; ++y, bandRows.Next()) {
    const TLineRange run = bandRows.Run(), firstCap = first.Run(y), lastCap = last.Run(y);
    if (firstCap.IsEmpty() && lastCap.IsEmpty()) {
      if (!run.IsEmpty()) out.Span(y, run.Lo, run.Hi + 1);
    } else {
      WriteUnion(out, y, run, firstCap, lastCap);
    }
  }
}

void DrawWide(TSpanWriter& out, TPoint from, TPoint to, std::int64_t width) {
  const std::int64_t clipWidth = out.Surface().Width();
  const TLineBand band(from, to, width);
  const TCapShape& cap = TCapShape::Of(width);
  const TLineCap first(from, cap), last(to, cap);
  const TLineRange bandRows = band.Rows(clipWidth);
  const TLineRange rows = Hull(bandRows, Hull(first.Rows(clipWidth), last.Rows(clipWidth)))
                              .Intersect({0, out.Surface().Height() - 1});
  // Along an axis the band has the same run in every row: between the caps, one block.
  const TLineRange block =
      band.IsAxis() ? Between(first, last).Intersect(bandRows).Intersect(rows) : TLineRange{0, -1};
  if (block.IsEmpty()) return WriteRows(out, band, first, last, rows.Lo, rows.Hi);
  WriteRows(out, band, first, last, rows.Lo, block.Lo - 1);
  const TLineRange run = TLineBand::TRows(band, block.Lo).Run();
  out.Block(block.Lo, block.Hi + 1, run.Lo, run.Hi + 1);
  WriteRows(out, band, first, last, block.Hi + 1, rows.Hi);
}

// The one writer of a line and, if given, its end pixel set to a colour; what it touched, for
// the caller to report. The thin line is drawn in this frame, which has the writer to destroy:
// declared never to throw, it is called directly in the browser too, not through its exceptions'
// trampolines; so is the report in the caller's, which has nothing to destroy.
TRect DrawStroke(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen,
                 std::optional<TColor> end) {
  TSpanWriter out(surface, pen.Color, pen.Mode);
  if (pen.Width <= 1) {
    DrawThin(out, from, to);
  } else {
    DrawWide(out, from, to, pen.Width);
  }
  if (end) out.SetPixel(to.X, to.Y, *end);
  return out.TakeTouched();
}

}  // namespace

void DrawLine(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen) {
  surface.ReportChange(DrawStroke(surface, from, to, pen, std::nullopt));
}

void DrawLineWithEnd(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen, TColor end) {
  surface.ReportChange(DrawStroke(surface, from, to, pen, end));
}
