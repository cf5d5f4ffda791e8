// The one-pixel line: step i is at along0 ± i on the longer axis and across0 + round(i d / n) on
// the shorter one, d / n being the slope and halves rounded down. In whole numbers that is
// floor((2 i d + n - 1) / 2n): each bound on it is a bound on i, found by one division. Counted
// towards the side d points to, the same offset is floor((2 i |d| + c) / 2n), c being n - 1 for
// d >= 0 and n for d < 0; from one step to the next its remainder grows by 2 |d| <= 2n, so the
// offset by at most one, and the walk needs no division.
#include "LineThin.h"

#include <algorithm>
#include <cstdlib>

TThinLine::TThinLine(TPoint from, TPoint to, std::int64_t clipWidth,
                     std::int64_t clipHeight) noexcept {
  const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
  alongX_ = std::llabs(dx) >= std::llabs(dy);
  along0_ = alongX_ ? from.X : from.Y;
  across0_ = alongX_ ? from.Y : from.X;
  const std::int64_t alongDelta = alongX_ ? dx : dy;
  acrossDelta_ = alongX_ ? dy : dx;
  steps_ = std::llabs(alongDelta);
  alongStep_ = alongDelta < 0 ? -1 : 1;

  const std::int64_t alongLimit = alongX_ ? clipWidth : clipHeight;
  const std::int64_t acrossLimit = alongX_ ? clipHeight : clipWidth;
  const TLineRange alongClip = alongStep_ > 0 ? TLineRange{-along0_, alongLimit - 1 - along0_}
                                              : TLineRange{along0_ - alongLimit + 1, along0_};
  visible_ = TLineRange{0, steps_ - 1}.Intersect(alongClip).Intersect(
      Steps(-across0_, acrossLimit - 1 - across0_));
}

TLineRange TThinLine::Steps(std::int64_t lo, std::int64_t hi) const {
  const TLineRange all{0, steps_ - 1};
  // lo <= offset(i) <= hi  <=>  a <= m i <= b
  const TLineWide a = Product(2 * steps_, lo) - steps_ + 1;
  const TLineWide b = Product(2 * steps_, hi) + steps_;
  const TLineWide m = TLineWide{2} * acrossDelta_;
  if (m == 0) return (lo <= 0 && 0 <= hi) ? all : TLineRange{0, -1};
  const TLineWide first = m > 0 ? CeilDiv(a, m) : CeilDiv(b, m);
  const TLineWide last = m > 0 ? FloorDiv(b, m) : FloorDiv(a, m);
  if (first > last || last < all.Lo || first > all.Hi) return {0, -1};
  return {Clamp(first, all), Clamp(last, all)};
}

TLineWide TThinLine::Walked(std::int64_t i) const {
  const std::int64_t halves = acrossDelta_ < 0 ? steps_ : steps_ - 1;
  return Product(2 * std::llabs(acrossDelta_), i) + halves;
}

TPoint TThinLine::At(std::int64_t i) const {
  const std::int64_t offset = static_cast<std::int64_t>(FloorDiv(Walked(i), 2 * steps_));
  const auto along = static_cast<std::int32_t>(along0_ + alongStep_ * i);
  const auto across = static_cast<std::int32_t>(across0_ + (acrossDelta_ < 0 ? -offset : offset));
  return alongX_ ? TPoint{along, across} : TPoint{across, along};
}

void TThinLine::Draw(TSpanWriter& out) const noexcept {
  if (visible_.IsEmpty()) return;
  const TPoint first = At(visible_.Lo), last = At(visible_.Hi);
  const TRect box{std::min(first.X, last.X), std::min(first.Y, last.Y),
                  std::max(first.X, last.X) + 1, std::max(first.Y, last.Y) + 1};
  out.ClippedPixels(box, [&](auto put) {
    const std::int64_t twiceSteps = 2 * steps_, twiceDelta = 2 * std::llabs(acrossDelta_);
    const std::int64_t acrossStep = acrossDelta_ < 0 ? -1 : 1;
    std::int64_t along = alongX_ ? first.X : first.Y, across = alongX_ ? first.Y : first.X;
    std::int64_t rest = Remainder(Walked(visible_.Lo), twiceSteps);
    for (std::int64_t i = visible_.Lo; i <= visible_.Hi; ++i) {
      if (alongX_) {
        put(along, across);
      } else {
        put(across, along);
      }
      along += alongStep_;
      rest += twiceDelta;
      if (rest >= twiceSteps) {
        rest -= twiceSteps;
        across += acrossStep;
      }
    }
  });
}
