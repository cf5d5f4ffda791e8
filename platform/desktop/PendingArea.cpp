// Collecting changed rectangles: merged where the merge costs few extra pixels.
#include "PendingArea.h"

#include <limits>

namespace {
std::int64_t Area(const TRect& r) {
  return r.IsEmpty() ? 0 : static_cast<std::int64_t>(r.Width()) * r.Height();
}
// The pixels that a merge of the two would send although neither changed them.
std::int64_t MergeWaste(const TRect& a, const TRect& b) {
  return Area(a.Union(b)) - Area(a) - Area(b) + Area(a.Intersect(b));
}
}  // namespace

void TPendingArea::Add(const TRect& rect) {
  if (rect.IsEmpty()) return;
  // A merge is taken when it sends no more than a quarter as many pixels again: the cost of
  // another upload outweighs a few extra pixels converted.
  for (std::size_t i = 0; i < count_; ++i) {
    if (MergeWaste(rects_[i], rect) * 4 <= Area(rects_[i]) + Area(rect)) {
      const TRect merged = rects_[i].Union(rect);
      rects_[i] = rects_[--count_];
      Add(merged);
      return;
    }
  }
  if (count_ < MaxRects) {
    rects_[count_++] = rect;
    return;
  }
  // Full: the new rectangle joins the one it wastes least with.
  std::size_t best = 0;
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < count_; ++i) {
    const std::int64_t waste = MergeWaste(rects_[i], rect);
    if (waste < least) least = waste, best = i;
  }
  const TRect merged = rects_[best].Union(rect);
  rects_[best] = rects_[--count_];
  Add(merged);
}
