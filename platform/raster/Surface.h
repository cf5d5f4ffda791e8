// The pixel surface: a window's content as 32-bit TColor words, row by row, top to bottom.
// It knows no window system; whoever owns it hears of every changed rectangle. Its rows are
// Stride() words apart: the storage keeps the largest size the surface ever had, so that what a
// smaller size hides comes back when it grows again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "../Types.h"

class TSurface {
 public:
  explicit TSurface(std::int32_t width = 0, std::int32_t height = 0, TColor fill = clWhite);

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  TRect Bounds() const { return {0, 0, width_, height_}; }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Reading outside the surface yields clInvalid.
  TColor Pixel(std::int64_t x, std::int64_t y) const;
  // The distance in words from one row to the next, at least Width().
  std::int32_t Stride() const { return stride_; }
  // Writing through a row may change any pixel: the surface no longer knows itself one colour.
  TColor* Row(std::int32_t y) {
    uniform_ = false;
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }
  const TColor* Row(std::int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }

  // Keeps every pixel, also those the new size hides; area the surface never had is filled with
  // the given colour. Only a size beyond every earlier one allocates.
  void Resize(std::int32_t width, std::int32_t height, TColor fill);
  // Fills the whole storage, hidden parts included, so that nothing older comes back, and
  // reports the whole surface changed; the pixels are written only when they may differ (a new
  // window's surface, made in its colour and then filled with it, is cleared once).
  void Fill(TColor color);

  // Tells the owner that the pixels of this rectangle changed (clipped; empty ones are dropped).
  void ReportChange(const TRect& rect);
  std::function<void(const TRect&)> OnChange;

 private:
  std::int32_t width_;
  std::int32_t height_;
  // The storage's size: the largest width and height the surface ever had.
  std::int32_t stride_;
  std::int32_t storedHeight_;
  std::vector<TColor> pixels_;
  // Every pixel is known to be uniformColor_.
  bool uniform_ = true;
  TColor uniformColor_;
};
