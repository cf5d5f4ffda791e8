// Filled polygons by the even-odd rule: a pixel is inside when its centre lies inside, and a
// centre exactly on an edge counts on the edge's right and lower side only, so that polygons
// sharing an edge share no pixel. Each row's inside is a set of spans that do not overlap, so
// every pixel is written once (filling twice in pmNotXor gives every pixel back). Only the rows
// of the surface are walked, and the edges' crossings are computed exactly, wherever in 32 bits
// the corners lie. The edges that cross a row are kept in the order of their crossings from one
// row to the next: edges change places only where they cross each other, so a row costs its
// crossings and the swaps since the row before, never a sort of them all.
#include <algorithm>
#include <vector>

#include "Raster.h"

namespace {

// Products of two 33-bit differences need 66 bits; GCC and Clang have this on every target built.
__extension__ using TWide = __int128;

// An edge from its upper corner to its lower one; horizontal edges cross no pixel centre. Where
// it crosses the centre line of row y, the first pixel whose centre lies on or right of it is
// ceil(crossing - 1/2) = X0 + ceil(N / D), with N = (2 (y - Y0) + 1) dx - dy and D = 2 dy. From
// one row to the next N grows by 2 dx: the walk keeps floor(N / D) and the remainder, exactly.
struct TEdge {
  std::int64_t X0, Y0, X1, Y1;
  std::int64_t Quotient = 0, Remainder = 0;          // floor(N / D) and N - Quotient D, for the row
  std::int64_t StepQuotient = 0, StepRemainder = 0;  // the same for 2 dx
  std::int64_t Denominator = 0;

  // Starts the walk at row y, computing N exactly once.
  void Start(std::int64_t y) {
    const std::int64_t dx = X1 - X0, dy = Y1 - Y0;
    Denominator = 2 * dy;
    const TWide n = static_cast<TWide>(2 * (y - Y0) + 1) * dx - dy;
    Split(n, Quotient, Remainder);
    Split(2 * static_cast<TWide>(dx), StepQuotient, StepRemainder);
  }
  // Without a branch: whether the remainder carries follows no pattern a predictor could learn.
  void Step() {
    Remainder += StepRemainder;
    const std::int64_t carry = Remainder >= Denominator;
    Remainder -= Denominator & -carry;
    Quotient += StepQuotient + carry;
  }
  std::int64_t FirstPixelRight() const { return X0 + Quotient + (Remainder != 0); }

  // The crossing of the row being filled, kept while the walk moves on to the next row.
  std::int64_t Crossing = 0;
  // Takes the crossing of the current row and moves on to the next.
  void Cross() {
    Crossing = FirstPixelRight();
    Step();
  }

 private:
  // Floor division by the denominator, with a remainder in [0, D).
  void Split(TWide n, std::int64_t& quotient, std::int64_t& remainder) const {
    TWide q = n / Denominator;
    if (n % Denominator != 0 && n < 0) --q;
    quotient = static_cast<std::int64_t>(q);
    remainder = static_cast<std::int64_t>(n - q * Denominator);
  }
};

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
    edges.push_back({.X0 = a.X, .Y0 = a.Y, .X1 = b.X, .Y1 = b.Y});
    top = std::min<std::int64_t>(top, a.Y);
    bottom = std::max<std::int64_t>(bottom, b.Y);
  }
  // Rows whose centre line lies between the highest and the lowest corner, on the surface.
  const std::int64_t first = std::max<std::int64_t>(top, 0);
  const std::int64_t last = std::min<std::int64_t>(bottom, surface.Height());
  if (edges.empty() || first >= last) return;

  // The edges by their upper end; those crossing the current row are the active ones, in the
  // order of their crossings.
  std::sort(edges.begin(), edges.end(), [](const TEdge& a, const TEdge& b) { return a.Y0 < b.Y0; });
  // By value, so that a row walks them in memory order.
  std::vector<TEdge> active, entering, merged;
  const auto byCrossing = [](const TEdge& a, const TEdge& b) { return a.Crossing < b.Crossing; };
  std::size_t next = 0;
  TSpanWriter out(surface, brush.Color, mode);
  for (std::int64_t y = first; y < last; ++y) {
    // An edge crosses row y's centre line when Y0 <= y < Y1: those that no longer do leave,
    // the others cross it, in one pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
      if (active[i].Y1 <= y) continue;
      if (kept != i) active[kept] = active[i];
      active[kept++].Cross();
    }
    active.resize(kept);
    // Nearly in order already: each edge moves past only those it crossed since the last row.
    for (std::size_t i = 1; i < active.size(); ++i) {
      if (active[i - 1].Crossing <= active[i].Crossing) continue;
      const TEdge e = active[i];
      std::size_t j = i;
      for (; j > 0 && active[j - 1].Crossing > e.Crossing; --j) active[j] = active[j - 1];
      active[j] = e;
    }
    entering.clear();
    for (; next < edges.size() && edges[next].Y0 <= y; ++next) {
      if (edges[next].Y1 <= y) continue;
      edges[next].Start(y);
      edges[next].Cross();
      entering.push_back(edges[next]);
    }
    if (!entering.empty()) {
      std::sort(entering.begin(), entering.end(), byCrossing);
      merged.resize(active.size() + entering.size());
      std::merge(active.begin(), active.end(), entering.begin(), entering.end(), merged.begin(),
                 byCrossing);
      active.swap(merged);
    }
    const std::uint8_t mask = BrushRowMask(brush, y);
    for (std::size_t i = 0; i + 1 < active.size(); i += 2)
      FillMaskedSpan(out, mask, y, active[i].Crossing, active[i + 1].Crossing);
  }
}
