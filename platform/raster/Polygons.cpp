// Filled polygons by the even-odd rule: a pixel is inside when its centre lies inside, and a
// centre exactly on an edge counts on the edge's right and lower side only, so that polygons
// sharing an edge share no pixel. Each row's inside is a set of spans that do not overlap, so
// every pixel is written once (filling twice in pmNotXor gives every pixel back). Only the rows
// of the surface are walked, and the edges' crossings are computed exactly, wherever in 32 bits
// the corners lie.
#include <algorithm>
#include <vector>

#include "Raster.h"

namespace {

// Products of two 33-bit differences need 66 bits; GCC and Clang have this on every target built.
__extension__ using TWide = __int128;

// An edge from its upper corner to its lower one; horizontal edges cross no pixel centre.
struct TEdge {
  std::int64_t X0, Y0, X1, Y1;
};

// The first pixel whose centre lies on or right of where the edge crosses the centre line of
// row y, that is ceil(crossing - 1/2), in exact integer arithmetic.
std::int64_t FirstPixelRightOf(const TEdge& e, std::int64_t y) {
  // In half pixels: the crossing is X0 + (2y + 1 - 2 Y0) (X1 - X0) / (2 (Y1 - Y0)).
  const TWide den = 2 * static_cast<TWide>(e.Y1 - e.Y0);
  const TWide num = static_cast<TWide>(2 * y + 1 - 2 * e.Y0) * (e.X1 - e.X0);
  // ceil((2 X0 den + 2 num - den) / (2 den)), with den > 0.
  const TWide top = 2 * e.X0 * den + 2 * num - den;
  const TWide bottom = 2 * den;
  TWide q = top / bottom;
  if (top % bottom != 0 && top > 0) ++q;
  return static_cast<std::int64_t>(q);
}

}  // namespace

void FillPolygon(TSurface& surface, std::span<const TPoint> points, TPenMode mode,
                 const TRasterBrush& brush) {
  if (brush.Style == bsClear || points.size() < 3) return;
  std::vector<TEdge> edges;
  edges.reserve(points.size());
  std::int64_t top = std::numeric_limits<std::int64_t>::max();
  std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  for (std::size_t i = 0; i < points.size(); ++i) {
    TPoint a = points[i], b = points[(i + 1) % points.size()];
    if (a.Y == b.Y) continue;
    if (a.Y > b.Y) std::swap(a, b);
    edges.push_back({a.X, a.Y, b.X, b.Y});
    top = std::min<std::int64_t>(top, a.Y);
    bottom = std::max<std::int64_t>(bottom, b.Y);
  }
  // Rows whose centre line lies between the highest and the lowest corner, on the surface.
  const std::int64_t first = std::max<std::int64_t>(top, 0);
  const std::int64_t last = std::min<std::int64_t>(bottom, surface.Height());
  if (edges.empty() || first >= last) return;

  // The edges by their upper end; those crossing the current row are the active ones.
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });
  std::vector<const TEdge*> active;
  std::vector<std::int64_t> crossings;
  std::size_t next = 0;
  TSpanWriter out(surface, brush.Color, mode);
  for (std::int64_t y = first; y < last; ++y) {
    // An edge crosses row y's centre line when Y0 <= y < Y1.
    while (next < edges.size() && edges[next].Y0 <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const TEdge* e) { return e->Y1 <= y; });
    crossings.clear();
    for (const TEdge* e : active) crossings.push_back(FirstPixelRightOf(*e, y));
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      FillBrushSpan(out, brush, y, crossings[i], crossings[i + 1]);
  }
}
