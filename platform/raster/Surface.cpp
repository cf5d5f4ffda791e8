// The pixel surface.
#include "Surface.h"

#include <algorithm>

#include "RowFill.h"

TSurface::TSurface(std::int32_t width, std::int32_t height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      storedHeight_(height_),
      pixels_(static_cast<std::size_t>(width_) * height_),
      written_(static_cast<std::size_t>(height_), 0),
      blank_(static_cast<std::size_t>(width_), fill),
      blankColor_(fill),
      uniformColor_(fill) {}

TColor TSurface::Pixel(std::int64_t x, std::int64_t y) const {
  if (!Contains(x, y)) return clInvalid;
  return Row(static_cast<std::int32_t>(y))[x];
}

void TSurface::WriteOut(std::int32_t y) const {
  RowFill::Set(Stored(y), stride_, blankColor_);
  written_[y] = 1;
}

void TSurface::WriteOut(std::int32_t top, std::int32_t bottom) const {
  for (std::int32_t y = std::max(top, 0); y < std::min(bottom, storedHeight_); ++y)
    if (!written_[y]) WriteOut(y);
}

void TSurface::Resize(std::int32_t width, std::int32_t height, TColor fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > stride_ || height > storedHeight_) {
    const std::int32_t stride = std::max(width, stride_);
    const std::int32_t storedHeight = std::max(height, storedHeight_);
    // Unwritten rows are all one colour: the old ones keep theirs only if the new area's is the
    // same.
    if (fill != blankColor_) WriteOut(0, storedHeight_);
    TStorage grown(static_cast<std::size_t>(stride) * storedHeight);
    std::vector<std::uint8_t> written(static_cast<std::size_t>(storedHeight), 0);
    for (std::int32_t y = 0; y < storedHeight_; ++y) {
      if (!written_[y]) continue;
      TColor* row = grown.data() + static_cast<std::size_t>(y) * stride;
      std::copy_n(Stored(y), stride_, row);
      RowFill::Set(row + stride_, stride - stride_, fill);
      written[y] = 1;
    }
    // Storage that held nothing is now all the new colour.
    if (pixels_.empty())
      uniform_ = true;
    else
      uniform_ = uniform_ && uniformColor_ == fill;
    uniformColor_ = fill;
    pixels_.swap(grown);
    written_.swap(written);
    blank_.assign(static_cast<std::size_t>(stride), fill);
    blankColor_ = fill;
    stride_ = stride;
    storedHeight_ = storedHeight;
  }
  width_ = width;
  height_ = height;
}

void TSurface::Fill(TColor color) {
  // Every row becomes unwritten in the colour: nothing is written now.
  if (!uniform_ || uniformColor_ != color) {
    std::fill(written_.begin(), written_.end(), std::uint8_t{0});
    if (blankColor_ != color) blank_.assign(static_cast<std::size_t>(stride_), color);
    blankColor_ = color;
  }
  uniform_ = true;
  uniformColor_ = color;
  ReportChange(Bounds());
}

void TSurface::ReportChange(const TRect& rect) {
  const TRect clipped = rect.Intersect(Bounds());
  if (!clipped.IsEmpty() && OnChange) OnChange(clipped);
}
