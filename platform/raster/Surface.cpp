// The pixel surface.
#include "Surface.h"

#include "RowFill.h"

TSurface::TSurface(std::int32_t width, std::int32_t height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      storedHeight_(height_),
      pixels_(static_cast<std::size_t>(width_) * height_, fill),
      uniformColor_(fill) {}

TColor TSurface::Pixel(std::int64_t x, std::int64_t y) const {
  if (!Contains(x, y)) return clInvalid;
  return Row(static_cast<std::int32_t>(y))[x];
}

void TSurface::Resize(std::int32_t width, std::int32_t height, TColor fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > stride_ || height > storedHeight_) {
    const std::int32_t stride = std::max(width, stride_);
    const std::int32_t storedHeight = std::max(height, storedHeight_);
    std::vector<TColor> grown(static_cast<std::size_t>(stride) * storedHeight, fill);
    const TSurface& kept = *this;  // reading rows leaves the surface uniform
    for (std::int32_t y = 0; y < storedHeight_; ++y)
      std::copy_n(kept.Row(y), stride_, grown.data() + static_cast<std::size_t>(y) * stride);
    // Storage that held nothing is now all the new colour.
    if (pixels_.empty())
      uniform_ = true;
    else
      uniform_ = uniform_ && uniformColor_ == fill;
    uniformColor_ = fill;
    pixels_.swap(grown);
    stride_ = stride;
    storedHeight_ = storedHeight;
  }
  width_ = width;
  height_ = height;
}

void TSurface::Fill(TColor color) {
  if (!uniform_ || uniformColor_ != color)
    RowFill::Set(pixels_.data(), static_cast<std::int64_t>(pixels_.size()), color);
  uniform_ = true;
  uniformColor_ = color;
  ReportChange(Bounds());
}

void TSurface::ReportChange(const TRect& rect) {
  const TRect clipped = rect.Intersect(Bounds());
  if (!clipped.IsEmpty() && OnChange) OnChange(clipped);
}
