// The centre line of an ellipse. Each quarter is the path of a tracer that starts at the side of
// the box and steps, pixel by pixel, up and in towards the top, choosing its steps by the
// ellipse's equation F(u, v) = b²u² + a²v² - a²b² in half pixels from the centre (a and b being
// the box's width and height less one): it moves up to the next row while the next column in
// fits that row at least as well as its own (|F| no larger), and it moves in while the row above
// is fitted at least as well one column further in. The functions below give, for any row, where
// the tracer enters and leaves it without walking there, in exact 128-bit integer arithmetic.
#include "EllipseOutline.h"

#include <algorithm>
#include <cmath>

namespace {

__extension__ typedef unsigned __int128 TWide;

TWide Square(std::int64_t x) {
  return static_cast<TWide>(x) * static_cast<TWide>(x);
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

// The least v >= low, of low's parity and at most high, for which 'holds' is true: it is true at
// high, and once true it stays true.
template <class TTest>
std::int64_t LeastRow(std::int64_t low, std::int64_t high, TTest holds) {
  std::int64_t lo = 0, hi = (high - low) / 2;
  while (lo < hi) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    if (holds(low + 2 * mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  return low + 2 * lo;
}

}  // namespace

TEllipseOutline::TEllipseOutline(const TEllipseBox& box)
    : box_(box),
      solid_(box.Right - box.Left <= 2 || box.Bottom - box.Top <= 2),
      mirror_(box.Left + box.Right - 1),
      middle_(box.Top + box.Bottom - 1),
      a_(box.Right - box.Left - 1),
      b_(box.Bottom - box.Top - 1) {
  if (!solid_) lastRow_ = LastRow();
}

std::optional<TEllipseOutline::TRun> TEllipseOutline::LeftRun(std::int64_t y) const {
  if (y < box_.Top || y >= box_.Bottom) return std::nullopt;
  if (solid_) return TRun{box_.Left, mirror_ >> 1};
  const std::int64_t v = std::abs(2 * y - middle_);
  if (v > lastRow_) return std::nullopt;
  return TRun{(mirror_ - RightEnd(v)) / 2, (mirror_ - LeftEnd(v)) / 2};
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

// Where the tracer enters row v: where it left the row below, one column further in when the
// row's best column lies further in.
std::int64_t TEllipseOutline::RightEnd(std::int64_t v) const {
  if (v < 2) return a_;
  const std::int64_t below = LeftEnd(v - 2);
  return BestColumn(v) < below ? below - 2 : below;
}

// Whether the tracer, on the centre column in row v, steps in off it, which ends the quarter.
bool TEllipseOutline::LeavesCentre(std::int64_t v) const {
  if (v + 2 >= b_) return true;
  const TWide spare = (a_ & 1) != 0 ? Square(b_) : 2 * Square(b_);
  return Square(a_) * (Square(b_) - Square(v + 2)) <= spare;
}

// The last row of the quarter: the tracer reaches the centre column and climbs it until it steps
// off, so tall narrow ellipses lose the tips of their centre columns.
std::int64_t TEllipseOutline::LastRow() const {
  const std::int64_t side = b_ & 1;
  const std::int64_t centre = LeastRow(side, b_, [&](std::int64_t v) { return LeftEnd(v) <= 1; });
  const std::int64_t off = LeastRow(side, b_, [&](std::int64_t v) { return LeavesCentre(v); });
  return std::max(centre, off);
}
