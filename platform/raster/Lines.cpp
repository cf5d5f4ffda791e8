// Lines. A thin pen (width 0 or 1) draws the one-pixel line, first pixel in, last pixel out. A
// wider pen draws the band of the line and a round cap at either end, the cap being the filled
// ellipse of a width x width box around the end, the odd row and column above and left of it
// (so width 2 covers [p - 1, p] and width 3 is a plus sign); a line of no length is one cap.
// Every row is written as the union of its parts, so that no pixel is toggled twice in pmNotXor.
// Only rows that meet the surface are visited, and each in a few divisions, so the cost follows
// the pixels drawn however far off the ends lie.
#include <algorithm>
#include <optional>

#include "EllipseOutline.h"
#include "LineBand.h"
#include "LineThin.h"
#include "Raster.h"

namespace {

class TLineCap {
 public:
  TLineCap(TPoint end, std::int64_t width)
      : box_{end.X - width / 2, end.Y - width / 2, end.X - width / 2 + width,
             end.Y - width / 2 + width},
        shape_(box_) {}

  TLineRange Rows(std::int64_t clipWidth) const {
    if (box_.Right <= 0 || box_.Left >= clipWidth) return {0, -1};
    return {box_.Top, box_.Bottom - 1};
  }
  TLineRange Run(std::int64_t y) const {
    if (y < box_.Top || y >= box_.Bottom) return {0, -1};
    const auto run = shape_.LeftRun(y);
    if (!run) return {0, -1};
    return {run->Left, shape_.Mirror(run->Left)};
  }

 private:
  TEllipseBox box_;
  TEllipseOutline shape_;
};

TLineRange Hull(const TLineRange& a, const TLineRange& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Lo, b.Lo), std::max(a.Hi, b.Hi)};
}

void DrawThin(TSpanWriter& out, TPoint from, TPoint to) {
  const TThinLine line(from, to, out.Surface().Width(), out.Surface().Height());
  const TLineRange rows = line.Rows();
  for (std::int64_t y = rows.Lo; y <= rows.Hi; ++y) {
    const TLineRange run = line.Run(y);
    if (!run.IsEmpty()) out.Span(y, run.Lo, run.Hi + 1);
  }
}

// The runs of a row's parts, merged where they touch or overlap.
void WriteUnion(TSpanWriter& out, std::int64_t y, TLineRange* runs, std::size_t count) {
  std::sort(runs, runs + count,
            [](const TLineRange& a, const TLineRange& b) { return a.Lo < b.Lo; });
  std::optional<TLineRange> pending;
  for (std::size_t i = 0; i < count; ++i) {
    if (runs[i].IsEmpty()) continue;
    if (pending && runs[i].Lo <= pending->Hi + 1) {
      pending->Hi = std::max(pending->Hi, runs[i].Hi);
      continue;
    }
    if (pending) out.Span(y, pending->Lo, pending->Hi + 1);
    pending = runs[i];
  }
  if (pending) out.Span(y, pending->Lo, pending->Hi + 1);
}

void DrawWide(TSpanWriter& out, TPoint from, TPoint to, std::int64_t width) {
  const std::int64_t clipWidth = out.Surface().Width();
  const TLineBand band(from, to, width);
  const TLineCap first(from, width), last(to, width);
  const TLineRange rows =
      Hull(band.Rows(clipWidth), Hull(first.Rows(clipWidth), last.Rows(clipWidth)))
          .Intersect({0, out.Surface().Height() - 1});
  for (std::int64_t y = rows.Lo; y <= rows.Hi; ++y) {
    TLineRange runs[] = {band.Run(y), first.Run(y), last.Run(y)};
    WriteUnion(out, y, runs, std::size(runs));
  }
}

}  // namespace

void DrawLine(TSurface& surface, TPoint from, TPoint to, const TRasterPen& pen) {
  TSpanWriter out(surface, pen.Color, pen.Mode);
  if (pen.Width <= 1) {
    DrawThin(out, from, to);
  } else {
    DrawWide(out, from, to, pen.Width);
  }
}
