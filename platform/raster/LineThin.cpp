// The one-pixel line: step i is at along0 ± i on the longer axis and across0 + round(i d / n) on
// the shorter one, d / n being the slope and halves rounded down. In whole numbers that is
// floor((2 i d + n - 1) / 2n): each bound on it is a bound on i, found by one division, and from
// one step to the next the quotient changes by at most one, so the walk needs no division.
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
}

TLineRange TThinLine::Steps(std::int64_t lo, std::int64_t hi) const {
  const TLineRange all{0, steps_ - 1};
  // lo <= offset(i) <= hi  <=>  a <= m i <= b
  const TLineWide a = TLineWide{2} * steps_ * lo - steps_ + 1;
  const TLineWide b = TLineWide{2} * steps_ * hi + steps_;
  const TLineWide m = TLineWide{2} * acrossDelta_;
  if (m == 0) return (lo <= 0 && 0 <= hi) ? all : TLineRange{0, -1};
  const TLineWide first = m > 0 ? CeilDiv(a, m) : CeilDiv(b, m);
  const TLineWide last = m > 0 ? FloorDiv(b, m) : FloorDiv(a, m);
  if (first > last || last < all.Lo || first > all.Hi) return {0, -1};
  return {Clamp(first, all), Clamp(last, all)};
}

void TThinLine::Draw(TSpanWriter& out) const {
  if (visible_.IsEmpty()) return;
  // offset = q, with 2 i d + n - 1 = q 2n + r and 0 <= r < 2n
  const std::int64_t twiceSteps = 2 * steps_, twiceDelta = 2 * acrossDelta_;
  const TLineWide start = TLineWide{twiceDelta} * visible_.Lo + steps_ - 1;
  std::int64_t q = static_cast<std::int64_t>(FloorDiv(start, twiceSteps));
  std::int64_t r = static_cast<std::int64_t>(start - TLineWide{q} * twiceSteps);
  std::int64_t along = along0_ + alongStep_ * visible_.Lo;
  std::int64_t runStart = along;
  for (std::int64_t i = visible_.Lo; i <= visible_.Hi; ++i) {
    const std::int64_t across = across0_ + q;
    r += twiceDelta;
    const std::int64_t next = r >= twiceSteps ? 1 : (r < 0 ? -1 : 0);
    r -= next * twiceSteps;
    q += next;
    if (!alongX_) {
      out.Pixel(across, along);
    } else if (next != 0 || i == visible_.Hi) {
      // The row ends here: the line steps across, or its visible part ends.
      out.Span(across, std::min(runStart, along), std::max(runStart, along) + 1);
      runStart = along + alongStep_;
    }
    along += alongStep_;
  }
}
