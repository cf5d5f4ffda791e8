// The centre line of an ellipse. Each quarter is the path of a tracer that starts at the side of
// the box and steps, pixel by pixel, up and in towards the top, choosing its steps by the
// ellipse's equation F(u, v) = b²u² + a²v² - a²b² in half pixels from the centre (a and b being
// the box's width and height less one): it moves up to the next row while the next column in
// fits that row at least as well as its own (|F| no larger), and it moves in while the row above
// is fitted at least as well one column further in. Functions below give, for any row, where
// the tracer enters and leaves it without walking there, in exact 128-bit integer arithmetic;
// from there the tracer walks on to the next rows itself, which costs a few multiplications a
// row instead of the searches, and the searches again only where a row is long.
#include "EllipseOutline.h"

#include <algorithm>
#include <cmath>

namespace {

__extension__ typedef unsigned __int128 TWide;

// x * y for x, y < 2^64 (squares of distances in half pixels, and their differences), in one
// multiplication rather than the three of a full 128-bit product. Factors below 2^32, as on
// every screen, are multiplied in 64 bits: WebAssembly has no multiplication to 128 bits, and the
// C library's stands in for it at many times the cost. Kept out of line, so that the compiler
// does not compute it always and only choose afterwards.
[[gnu::noinline]] TWide WideProduct(std::uint64_t x, std::uint64_t y) {
  return static_cast<TWide>(x) * y;
}
TWide Product(TWide x, TWide y) {
  const auto x64 = static_cast<std::uint64_t>(x), y64 = static_cast<std::uint64_t>(y);
  return (x64 | y64) >> 32 == 0 ? x64 * y64 : WideProduct(x64, y64);
}

TWide Square(std::int64_t x) {
  const std::uint64_t magnitude = x < 0 ? 0 - static_cast<std::uint64_t>(x) : x;
  return Product(magnitude, magnitude);
}

// The least u >= low, of low's parity, for which 'holds' is true, searched from a guess near it;
// 'holds' is false below the answer and true from it on, at 'high' for certain.
template <class TTest>
std::int64_t LeastFrom(std::int64_t low, std::int64_t high, long double guess, TTest holds) {
  guess = std::clamp(guess, static_cast<long double>(low), static_cast<long double>(high));
  std::int64_t u = static_cast<std::int64_t>(guess);
  u -= (u - low) & 1;
  while (u > low && holds(u - 2)) u -= 2;
  while (!holds(u)) u += 2;
  return u;
}

}  // namespace

TEllipseOutline::TEllipseOutline(const TEllipseBox& box)
    : box_(box),
      solid_(box.Right - box.Left <= 2 || box.Bottom - box.Top <= 2),
      mirror_(box.Left + box.Right - 1),
      middle_(box.Top + box.Bottom - 1),
      a_(box.Right - box.Left - 1),
      b_(box.Bottom - box.Top - 1) {}

std::optional<TEllipseOutline::TRun> TEllipseOutline::LeftRun(std::int64_t y) const {
  if (y < box_.Top || y >= box_.Bottom) return std::nullopt;
  if (solid_) return TRun{box_.Left, mirror_ >> 1};
  const auto row = EnterRow(std::abs(2 * y - middle_));
  if (!row) return std::nullopt;
  return ToRun(*row);
}

std::vector<std::optional<TEllipseOutline::TRun>> TEllipseOutline::LeftRuns(
    std::int64_t first, std::int64_t last) const {
  std::vector<std::optional<TRun>> runs(
      static_cast<std::size_t>(std::max<std::int64_t>(last - first + 1, 0)));
  const std::int64_t top = std::max(first, box_.Top), bottom = std::min(last, box_.Bottom - 1);
  if (top > bottom) return runs;
  if (solid_) {
    std::fill(runs.begin() + (top - first), runs.begin() + (bottom - first + 1),
              TRun{box_.Left, mirror_ >> 1});
    return runs;
  }
  // The rows' distances from the middle: the walk goes out from the nearest to the furthest,
  // and each of its rows stands for a row above the middle and one below.
  const std::int64_t vTop = std::abs(2 * top - middle_), vBottom = std::abs(2 * bottom - middle_);
  const bool straddles = 2 * top <= middle_ && middle_ <= 2 * bottom;
  const std::int64_t vFar = std::max(vTop, vBottom);
  for (auto row = EnterRow(straddles ? b_ & 1 : std::min(vTop, vBottom)); row && row->V <= vFar;
       row = NextRow(*row)) {
    for (const std::int64_t y : {(middle_ - row->V) / 2, (middle_ + row->V) / 2})
      if (y >= top && y <= bottom) runs[static_cast<std::size_t>(y - first)] = ToRun(*row);
  }
  return runs;
}

TEllipseOutline::TRun TEllipseOutline::ToRun(const TQuarterRow& row) const {
  return {(mirror_ - row.Outer) / 2, (mirror_ - row.Inner) / 2};
}

// Row v entered directly. The first row, at the side, the tracer enters at the box's edge; every
// other row it enters where it left the row below, one column further in when the row's best
// column lies further in. The quarter has ended below row v if the tracer had reached the centre
// column there and stepped in off it.
std::optional<TEllipseOutline::TQuarterRow> TEllipseOutline::EnterRow(std::int64_t v) const {
  if (v < 2) return TQuarterRow{v, a_, Leave(v, a_)};
  const std::int64_t below = LeftEnd(v - 2);
  if (below <= 1 && StepsIn(below, v - 2)) return std::nullopt;
  const std::int64_t outer = BestColumn(v) < below ? below - 2 : below;
  return TQuarterRow{v, outer, Leave(v, outer)};
}

// The row after 'row', walked to: the tracer goes up from where it left the row, diagonally if
// the row above is fitted as well one column in; stepping in off the centre column ends it.
std::optional<TEllipseOutline::TQuarterRow> TEllipseOutline::NextRow(const TQuarterRow& row) const {
  const bool in = StepsIn(row.Inner, row.V);
  if (in && row.Inner <= 1) return std::nullopt;
  const std::int64_t v = row.V + 2, outer = in ? row.Inner - 2 : row.Inner;
  return TQuarterRow{v, outer, Leave(v, outer)};
}

// Where the tracer, entering row v at column 'outer', leaves it: it moves in until the column
// in from it no longer fits the row better than the row above (FirstOutside), a column at a
// time for the few columns of most rows, by the search where the row is long.
std::int64_t TEllipseOutline::Leave(std::int64_t v, std::int64_t outer) const {
  constexpr int StepsBeforeSearch = 16;
  const TWide bb = Square(b_), reach = Square(v + 1) + 1;
  if (reach > bb) return a_ & 1;
  const TWide need = Product(Square(a_), bb - reach);
  std::int64_t u = outer;
  for (int step = 0; step < StepsBeforeSearch; ++step, u -= 2)
    if (u <= 1 || Product(bb, Square(u - 2)) <= need) return u;
  return std::min(u, FirstOutside(v));
}

// Whether the tracer in column u of row v moves in on its way up: F(u, v + 2) + F(u - 2, v + 2)
// >= 0, that is b²((u - 1)² + 1) >= a²(b² - (v + 2)²).
bool TEllipseOutline::StepsIn(std::int64_t u, std::int64_t v) const {
  const TWide bb = Square(b_), vv = Square(v + 2);
  return vv >= bb || Product(bb, Square(u - 1) + 1) >= Product(Square(a_), bb - vv);
}

// The innermost column whose best-fitting row is v or nearer the middle: columns from here out
// belong to row v or below, so the tracer leaves row v here at the latest.
std::int64_t TEllipseOutline::FirstOutside(std::int64_t v) const {
  // F(u, v) + F(u, v + 2) > 0, that is b²u² > a²(b² - (v + 1)² - 1).
  const TWide bb = Square(b_), reach = Square(v + 1) + 1;
  if (reach > bb) return a_ & 1;
  const TWide need = Square(a_) * (bb - reach);
  const long double guess =
      static_cast<long double>(a_) * std::sqrt(static_cast<long double>(bb - reach)) / b_;
  return LeastFrom(a_ & 1, a_, guess, [&](std::int64_t u) { return bb * Square(u) > need; });
}

// The column that fits row v best; of two equally good, the inner one.
std::int64_t TEllipseOutline::BestColumn(std::int64_t v) const {
  // F(u, v) + F(u + 2, v) >= 0, that is b²((u + 1)² + 1) >= a²(b² - v²).
  const TWide bb = Square(b_);
  const TWide need = Square(a_) * (bb - Square(v));
  const long double guess =
      static_cast<long double>(a_) * std::sqrt(static_cast<long double>(bb - Square(v))) / b_ - 1;
  return LeastFrom(a_ & 1, a_, guess,
                   [&](std::int64_t u) { return bb * (Square(u + 1) + 1) >= need; });
}

// Where the tracer leaves row v. The first row, at the side, it enters at the box's edge; every
// other row it enters at most one column in from where it left the row below, never further in
// than the row's best column, and it leaves at FirstOutside unless it came in further already.
std::int64_t TEllipseOutline::LeftEnd(std::int64_t v) const {
  const std::int64_t outside = FirstOutside(v);
  if (v < 2) return outside;
  const std::int64_t below = std::min(FirstOutside(v - 2), BestColumn(v - 2));
  return std::min(outside, std::max(BestColumn(v), below - 2));
}
