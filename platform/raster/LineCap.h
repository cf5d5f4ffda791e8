// The round caps of a wide line: at either end the filled ellipse of the width x width box around
// it, the odd row and column above and left of the end (width 2 covers [p - 1, p] both ways,
// width 3 is a plus sign), as the original engine draws them.
#pragma once

#include <cstdint>
#include <vector>

#include "../Types.h"
#include "EllipseOutline.h"
#include "LineMath.h"

// The cap of one width, row by row, relative to the top left of its box. Finding an ellipse's row
// takes a search, so the rows of caps up to CachedWidth are found once and kept for the last width
// drawn: the kit draws wide lines in one width at a time.
class TCapShape {
 public:
  static constexpr std::int64_t CachedWidth = 1024;
  // The shape of a width, valid until it is asked for another width.
  static const TCapShape& Of(std::int64_t width);

  explicit TCapShape(std::int64_t width);
  std::int64_t Width() const { return width_; }
  // The columns of row 0 <= row < width.
  TLineRange Run(std::int64_t row) const {
    if (row < 0 || row >= width_) return {0, -1};
    return rows_.empty() ? Find(row) : rows_[static_cast<std::size_t>(row)];
  }

 private:
  TLineRange Find(std::int64_t row) const;

  std::int64_t width_;
  TEllipseOutline ellipse_;
  std::vector<TLineRange> rows_;  // for widths up to CachedWidth
};

class TLineCap {
 public:
  TLineCap(TPoint end, const TCapShape& shape)
      : left_(end.X - shape.Width() / 2), top_(end.Y - shape.Width() / 2), shape_(shape) {}

  // The rows of the cap if it reaches the columns 0 <= x < clipWidth.
  TLineRange Rows(std::int64_t clipWidth) const;
  TLineRange Run(std::int64_t y) const {
    const TLineRange run = shape_.Run(y - top_);
    return run.IsEmpty() ? run : TLineRange{left_ + run.Lo, left_ + run.Hi};
  }
  // The rows of the cap's box.
  TLineRange BoxRows() const { return {top_, top_ + shape_.Width() - 1}; }

 private:
  std::int64_t left_, top_;
  const TCapShape& shape_;
};
