// Writes horizontal runs of pixels onto a surface with one raster operation, clipped to the
// surface; coordinates may lie anywhere in 64 bits. It gathers the bounds of what it touched and
// reports them to the surface once, when it goes out of scope.
#pragma once

#include <cstdint>

#include "../Graphics.h"
#include "Surface.h"

class TSpanWriter {
 public:
  TSpanWriter(TSurface& surface, TColor color, TPenMode mode)
      : surface_(surface), color_(color & ColorMask), mode_(mode) {}
  TSpanWriter(const TSpanWriter&) = delete;
  TSpanWriter& operator=(const TSpanWriter&) = delete;
  ~TSpanWriter() { surface_.ReportChange(touched_); }

  TSurface& Surface() { return surface_; }
  void SetColor(TColor color) { color_ = color & ColorMask; }

  // The pixels x0 <= x < x1 of row y.
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (!Clip(y, x0, x1)) return;
    TColor* row = surface_.Row(static_cast<std::int32_t>(y));
    if (mode_ == pmCopy) {
      std::fill(row + x0, row + x1, color_);
    } else {
      // NOT(pen XOR pixel) over the colour bits: flip every bit where the pen has a zero.
      const TColor flip = ~color_ & ColorMask;
      for (std::int64_t x = x0; x < x1; ++x) row[x] ^= flip;
    }
    Touch(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y),
          static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y + 1));
  }

  void Pixel(std::int64_t x, std::int64_t y) { Span(y, x, x + 1); }

  // The pixels x0 <= x < x1 of row y whose bit (x mod 8) is set in the mask: one row of an 8x8
  // pattern repeating from the surface's origin. The whole clipped span counts as touched.
  void PatternSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint8_t mask) {
    if (!Clip(y, x0, x1)) return;
    TColor* row = surface_.Row(static_cast<std::int32_t>(y));
    const TColor flip = ~color_ & ColorMask;
    for (std::int64_t x = x0; x < x1; ++x) {
      if ((mask >> (x & 7) & 1) == 0) continue;
      row[x] = mode_ == pmCopy ? color_ : row[x] ^ flip;
    }
    Touch(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y),
          static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y + 1));
  }

 private:
  // Narrows the span to the surface; false when nothing of it is left.
  bool Clip(std::int64_t y, std::int64_t& x0, std::int64_t& x1) const {
    if (y < 0 || y >= surface_.Height()) return false;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, surface_.Width());
    return x0 < x1;
  }

  void Touch(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    if (touched_.IsEmpty()) {
      touched_ = {l, t, r, b};
    } else {
      touched_.Left = std::min(touched_.Left, l);
      touched_.Top = std::min(touched_.Top, t);
      touched_.Right = std::max(touched_.Right, r);
      touched_.Bottom = std::max(touched_.Bottom, b);
    }
  }

  TSurface& surface_;
  TColor color_;
  TPenMode mode_;
  TRect touched_;
};
