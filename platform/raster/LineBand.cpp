// The band of a wide line, row by row, in exact integer arithmetic.
#include "LineBand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

__extension__ typedef unsigned __int128 TUWide;

// The largest k >= 0 for which 'holds' is true, searched from a guess near it; 'holds' is true at
// 0 and, once false, stays false.
template <class TTest>
std::int64_t LargestFrom(long double guess, TTest holds) {
  std::int64_t k = std::max<std::int64_t>(0, static_cast<std::int64_t>(guess));
  while (k > 0 && !holds(k)) --k;
  while (holds(k + 1)) ++k;
  return k;
}

// The half width w/2 times one component m / len of the unit normal, len² = dx² + dy²: rounded to
// the nearest (halves away from zero) and rounded to the next whole number beyond.
struct THalfWidth {
  std::int64_t Nearest, Beyond;
};
THalfWidth HalfWidth(std::int64_t width, std::int64_t m, std::int64_t dx, std::int64_t dy) {
  const auto square = [](std::int64_t v) {
    return static_cast<TUWide>(v < 0 ? -v : v) * (v < 0 ? -v : v);
  };
  const TUWide len2 = square(dx) + square(dy);
  const TUWide wm2 = square(width) * square(m);
  const long double exact =
      width * static_cast<long double>(m) / (2 * std::sqrt(static_cast<long double>(len2)));
  // k <= w m / 2len  <=>  4k² len² <= w² m²;  k - 1/2 <= w m / 2len  <=>  (2k - 1)² len² <= w² m².
  const std::int64_t below = LargestFrom(
      exact, [&](std::int64_t k) { return static_cast<TUWide>(4 * k * k) * len2 <= wm2; });
  const std::int64_t nearest = LargestFrom(exact + 0.5L, [&](std::int64_t k) {
    return k == 0 || static_cast<TUWide>((2 * k - 1) * (2 * k - 1)) * len2 <= wm2;
  });
  return {nearest, below + 1};
}

}  // namespace

TLineBand::TLineBand(TPoint from, TPoint to, std::int64_t width) {
  const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
  // A line of no length has no band: an axis band of no rows.
  axis_ = dx == 0 || dy == 0;
  if (dx == 0 && dy == 0) return;
  if (axis_) {
    const TLineRange along{std::min<std::int64_t>(from.X, to.X),
                           std::max<std::int64_t>(from.X, to.X)};
    const TLineRange down{std::min<std::int64_t>(from.Y, to.Y),
                          std::max<std::int64_t>(from.Y, to.Y)};
    if (dy == 0) {
      columns_ = along;
      rows_ = {from.Y - width / 2, from.Y - width / 2 + width - 1};
    } else {
      columns_ = {from.X - width / 2, from.X - width / 2 + width - 1};
      rows_ = down;
    }
    return;
  }
  // The normal's components are |dy| / len across and |dx| / len down; the side facing smaller x
  // goes down where the line runs down to the right or up to the left.
  const THalfWidth across = HalfWidth(width, std::llabs(dy), dx, dy);
  const THalfWidth down = HalfWidth(width, std::llabs(dx), dx, dy);
  const std::int64_t sign = (dx > 0) == (dy > 0) ? 1 : -1;
  const std::int64_t leftX = -across.Nearest, leftY = sign * down.Nearest;
  const std::int64_t rightX = across.Beyond, rightY = -sign * down.Beyond;
  const std::int64_t ex = rightX - leftX, ey = rightY - leftY;
  const std::int64_t x1 = from.X, y1 = from.Y, x2 = to.X, y2 = to.Y;
  edges_[0] = Edge(x1 + leftX, y1 + leftY, dx, dy, x1 + rightX, y1 + rightY);
  edges_[1] = Edge(x1 + rightX, y1 + rightY, dx, dy, x1 + leftX, y1 + leftY);
  edges_[2] = Edge(x1 + leftX, y1 + leftY, ex, ey, x2 + leftX, y2 + leftY);
  edges_[3] = Edge(x2 + leftX, y2 + leftY, ex, ey, x1 + leftX, y1 + leftY);
  rows_ = {std::min(y1, y2) + std::min(leftY, rightY), std::max(y1, y2) + std::max(leftY, rightY)};
}

TLineBand::TEdge TLineBand::Edge(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy,
                                 std::int64_t insideX, std::int64_t insideY) {
  if (dy < 0) dx = -dx, dy = -dy;
  // The inside point lies right of the edge where cross(d, inside - point) < 0.
  const TLineWide cross = TLineWide{dx} * (insideY - y) - TLineWide{dy} * (insideX - x);
  const std::int64_t columns = static_cast<std::int64_t>(FloorDiv(dx, dy));
  return {x, y, dx, dy, cross < 0, columns, dx - columns * dy};
}

TLineRange TLineBand::RowsCrossingBefore(const TEdge& edge, std::int64_t x) {
  // X + (y - Y) dx / dy <= x  <=>  (y - Y) dx dy <= (x - X) dy²
  const TLineWide p = TLineWide{edge.Dx} * edge.Dy;
  const TLineWide q = TLineWide{x - edge.X} * edge.Dy * edge.Dy;
  const TLineRange all{-Far, Far};
  if (p > 0) return {all.Lo, Clamp(edge.Y + FloorDiv(q, p), all)};
  return {Clamp(edge.Y + CeilDiv(q, p), all), all.Hi};
}

TLineRange TLineBand::RowsCrossingAfter(const TEdge& edge, std::int64_t x) {
  const TLineWide p = TLineWide{edge.Dx} * edge.Dy;
  const TLineWide q = TLineWide{x - edge.X} * edge.Dy * edge.Dy;
  const TLineRange all{-Far, Far};
  if (p > 0) return {Clamp(edge.Y + CeilDiv(q, p), all), all.Hi};
  return {all.Lo, Clamp(edge.Y + FloorDiv(q, p), all)};
}

TLineRange TLineBand::Rows(std::int64_t clipWidth) const {
  if (axis_) return columns_.Intersect({0, clipWidth - 1}).IsEmpty() ? TLineRange{0, -1} : rows_;
  if (rows_.IsEmpty()) return rows_;
  // The sides bound every row; where the left side already lies right of the clip, or the right
  // side left of it, the row holds nothing there.
  const TEdge& left = edges_[0].Left ? edges_[0] : edges_[1];
  const TEdge& right = edges_[0].Left ? edges_[1] : edges_[0];
  return rows_.Intersect(RowsCrossingBefore(left, clipWidth))
      .Intersect(RowsCrossingAfter(right, 0));
}

TLineBand::TRows::TRows(const TLineBand& band, std::int64_t y) : band_(band), y_(y) {
  if (band.axis_) return;
  for (int i = 0; i < 4; ++i) {
    // the first column at or right of X + (y - Y) dx / dy: X + ceil((y - Y) dx / dy)
    const TEdge& edge = band.edges_[i];
    const TLineWide n = TLineWide{y - edge.Y} * edge.Dx + edge.Dy - 1;
    const TLineWide column = FloorDiv(n, edge.Dy);
    crossings_[i] = {column, static_cast<std::int64_t>(n - column * edge.Dy)};
  }
}
