// The one-pixel line: step i is at along0 ± i on the longer axis and across0 + round(i * d / n)
// on the shorter one, with d / n the slope and halves rounded down. In whole numbers that is
// floor((2 i d + n - 1) / 2n); each bound on it is a bound on i, found by one division.
#include "LineThin.h"

#include <algorithm>
#include <cstdlib>

TThinLine::TThinLine(TPoint from, TPoint to, std::int64_t clipWidth, std::int64_t clipHeight) {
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
  if (visible_.IsEmpty()) {
    rows_ = {0, -1};
  } else if (alongX_) {
    const std::int64_t a = across0_ + Across(visible_.Lo), b = across0_ + Across(visible_.Hi);
    rows_ = {std::min(a, b), std::max(a, b)};
  } else {
    rows_ = {std::min(Along(visible_.Lo), Along(visible_.Hi)),
             std::max(Along(visible_.Lo), Along(visible_.Hi))};
  }
}

std::int64_t TThinLine::Across(std::int64_t i) const {
  return static_cast<std::int64_t>(
      FloorDiv(TLineWide{2} * i * acrossDelta_ + steps_ - 1, TLineWide{2} * steps_));
}

TLineRange TThinLine::Steps(std::int64_t lo, std::int64_t hi) const {
  const TLineRange all{0, steps_ - 1};
  // lo <= Across(i) <= hi  <=>  a <= m i <= b
  const TLineWide a = TLineWide{2} * steps_ * lo - steps_ + 1;
  const TLineWide b = TLineWide{2} * steps_ * hi + steps_;
  const TLineWide m = TLineWide{2} * acrossDelta_;
  if (m == 0) return (lo <= 0 && 0 <= hi) ? all : TLineRange{0, -1};
  const TLineWide first = m > 0 ? CeilDiv(a, m) : CeilDiv(b, m);
  const TLineWide last = m > 0 ? FloorDiv(b, m) : FloorDiv(a, m);
  if (first > last || last < all.Lo || first > all.Hi) return {0, -1};
  return {Clamp(first, all), Clamp(last, all)};
}

TLineRange TThinLine::Run(std::int64_t y) const {
  if (alongX_) {
    const TLineRange steps = Steps(y - across0_, y - across0_).Intersect(visible_);
    if (steps.IsEmpty()) return steps;
    return {std::min(Along(steps.Lo), Along(steps.Hi)), std::max(Along(steps.Lo), Along(steps.Hi))};
  }
  const std::int64_t i = (y - along0_) * alongStep_;
  if (i < visible_.Lo || i > visible_.Hi) return {0, -1};
  const std::int64_t x = across0_ + Across(i);
  return {x, x};
}
