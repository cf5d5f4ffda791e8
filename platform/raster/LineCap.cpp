// Round caps: rows of a filled ellipse, kept for the last width.
#include "LineCap.h"

#include <optional>

const TCapShape& TCapShape::Of(std::int64_t width) {
  // Kept per thread, so drawing on one thread never replaces a shape another is using.
  thread_local std::optional<TCapShape> last;
  if (!last || last->Width() != width) last.emplace(width);
  return *last;
}

TCapShape::TCapShape(std::int64_t width) : width_(width), ellipse_({0, 0, width, width}) {
  // Leaving rows_ empty makes Run search for each row on demand.
  if (width > CachedWidth) return;
  rows_.reserve(static_cast<std::size_t>(width));
  for (std::int64_t row = 0; row < width; ++row) rows_.push_back(Find(row));
}

TLineRange TCapShape::Find(std::int64_t row) const {
  const auto run = ellipse_.LeftRun(row);
  if (!run) return {0, -1};
  // Filled from the outline's leftmost pixel to its mirror image, both included.
  return {run->Left, ellipse_.Mirror(run->Left)};
}

TLineRange TLineCap::Rows(std::int64_t clipWidth) const {
  // Width 3 ending at x = -2 covers -3..-1: -3 + 3 <= 0, so no rows.
  if (left_ + shape_.Width() <= 0 || left_ >= clipWidth) return {0, -1};
  return {top_, top_ + shape_.Width() - 1};
}
