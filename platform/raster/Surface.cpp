// The pixel surface.
#include "Surface.h"

TSurface::TSurface(std::int32_t width, std::int32_t height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill),
      uniformColor_(fill) {}

TColor TSurface::Pixel(std::int64_t x, std::int64_t y) const {
  if (!Contains(x, y)) return clInvalid;
  return Row(static_cast<std::int32_t>(y))[x];
}

void TSurface::Resize(std::int32_t width, std::int32_t height, TColor fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<TColor> grown(static_cast<std::size_t>(width) * height, fill);
  const std::int32_t keepW = std::min(width, width_), keepH = std::min(height, height_);
  const TSurface& kept = *this;
  for (std::int32_t y = 0; y < keepH; ++y)
    std::copy_n(kept.Row(y), keepW, grown.data() + static_cast<std::size_t>(y) * width);
  uniform_ = keepW == 0 || keepH == 0 || (uniform_ && uniformColor_ == fill);
  uniformColor_ = fill;
  pixels_.swap(grown);
  width_ = width;
  height_ = height;
}

void TSurface::Fill(TColor color) {
  if (!uniform_ || uniformColor_ != color) std::fill(pixels_.begin(), pixels_.end(), color);
  uniform_ = true;
  uniformColor_ = color;
  ReportChange(Bounds());
}

void TSurface::ReportChange(const TRect& rect) {
  const TRect clipped = rect.Intersect(Bounds());
  if (!clipped.IsEmpty() && OnChange) OnChange(clipped);
}
