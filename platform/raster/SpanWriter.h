// Writes horizontal runs of pixels onto a surface with one raster operation, clipped to the
// surface; coordinates may lie anywhere in 64 bits. Walks that clip their own pixels write them
// through it unchecked. It gathers the bounds of what it touched and reports them to the surface
// once, when it goes out of scope.
#pragma once

#include <cstdint>
#include <limits>

#include "../Graphics.h"
#include "RowFill.h"
#include "Surface.h"

class TSpanWriter {
 public:
  TSpanWriter(TSurface& surface, TColor color, TPenMode mode)
      : surface_(surface), color_(color & ColorMask), mode_(mode) {}
  TSpanWriter(const TSpanWriter&) = delete;
  TSpanWriter& operator=(const TSpanWriter&) = delete;
  ~TSpanWriter() {
    if (left_ < right_) surface_.ReportChange(TakeTouched());
  }

  // The bounds of what it touched (empty if nothing), for a caller that reports them itself; the
  // writer then reports nothing. The report may throw, so a destructor's goes through the
  // exceptions' trampolines in the browser; a caller with no cleanup to run calls it directly.
  TRect TakeTouched() noexcept {
    if (left_ >= right_) return {};
    const TRect touched{static_cast<std::int32_t>(left_), static_cast<std::int32_t>(top_),
                        static_cast<std::int32_t>(right_), static_cast<std::int32_t>(bottom_)};
    left_ = top_ = std::numeric_limits<std::int64_t>::max();
    right_ = bottom_ = std::numeric_limits<std::int64_t>::min();
    return touched;
  }

  TSurface& Surface() { return surface_; }
  void SetColor(TColor color) { color_ = color & ColorMask; }

  // The pixels x0 <= x < x1 of row y. Never throws: said so, callers that have destructors to
  // run call it directly in the browser too, not through its exceptions' trampolines.
  void Span(std::int64_t y, std::int64_t x0, std::int64_t x1) noexcept {
    if (!Clip(y, x0, x1)) return;
    WriteRow(surface_.Row(static_cast<std::int32_t>(y), x0, x1), x0, x1);
    Touch(x0, y, x1, y + 1);
  }

  // The pixels x0 <= x < x1 of the rows y0 <= y < y1, clipped once.
  void Block(std::int64_t y0, std::int64_t y1, std::int64_t x0, std::int64_t x1) noexcept {
    y0 = std::max<std::int64_t>(y0, 0);
    y1 = std::min<std::int64_t>(y1, surface_.Height());
    if (y0 >= y1 || !Clip(y0, x0, x1)) return;
    // The rows written out once, and the loop on locals only: the pixel stores may alias
    // anything, so through the surface every row would reload its fields.
    TColor* row = surface_.Rows({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                                 static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)}) +
                  y0 * surface_.Stride() + x0;
    const std::int64_t stride = surface_.Stride(), width = x1 - x0;
    if (mode_ == pmCopy) {
      const TColor color = color_;
      for (std::int64_t y = y0; y < y1; ++y, row += stride) RowFill::Set(row, width, color);
    } else {
      const TColor flip = Flip();
      for (std::int64_t y = y0; y < y1; ++y, row += stride) RowFill::Flip(row, width, flip);
    }
    Touch(x0, y0, x1, y1);
  }

  void Pixel(std::int64_t x, std::int64_t y) noexcept { Span(y, x, x + 1); }
  // One pixel set to the colour, whatever the writer's mode.
  void SetPixel(std::int64_t x, std::int64_t y, TColor color) noexcept {
    if (!surface_.Contains(x, y)) return;
    surface_.Row(static_cast<std::int32_t>(y), x, x + 1)[x] = color & ColorMask;
    Touch(x, y, x + 1, y + 1);
  }

  // For a walk that clips its pixels itself: walk(put) is called once, each put(x, y) writing the
  // pixel (x, y), which must lie on the surface, unchecked. The box, which must hold every pixel
  // put, counts as touched as a whole.
  template <class Walk>
  void ClippedPixels(const TRect& box, Walk walk) {
    // Locals the compiler can keep in registers, as no pixel store can change them.
    TColor* const pixels = surface_.Rows(box);
    const std::int64_t stride = surface_.Stride();
    if (mode_ == pmCopy) {
      const TColor color = color_;
      walk([=](std::int64_t x, std::int64_t y) { pixels[y * stride + x] = color; });
    } else {
      const TColor flip = Flip();
      walk([=](std::int64_t x, std::int64_t y) { pixels[y * stride + x] ^= flip; });
    }
    Touch(box.Left, box.Top, box.Right, box.Bottom);
  }

  // The pixels x0 <= x < x1 of row y whose bit (x mod 8) is set in the mask: one row of an 8x8
  // pattern repeating from the surface's origin. The whole clipped span counts as touched.
  void PatternSpan(std::int64_t y, std::int64_t x0, std::int64_t x1, std::uint8_t mask) noexcept {
    if (!Clip(y, x0, x1)) return;
    TColor* row = surface_.Row(static_cast<std::int32_t>(y), x0, x1);
    if (mode_ == pmCopy)
      RowFill::Pattern(row, x0, x1, mask, color_, false);
    else
      RowFill::Pattern(row, x0, x1, mask, Flip(), true);
    Touch(x0, y, x1, y + 1);
  }

 private:
  // Narrows the span to the surface; false when nothing of it is left.
  bool Clip(std::int64_t y, std::int64_t& x0, std::int64_t& x1) const {
    if (y < 0 || y >= surface_.Height()) return false;
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, surface_.Width());
    return x0 < x1;
  }

  void WriteRow(TColor* row, std::int64_t x0, std::int64_t x1) const {
    if (mode_ == pmCopy)
      RowFill::Set(row + x0, x1 - x0, color_);
    else
      RowFill::Flip(row + x0, x1 - x0, Flip());
  }

  // pmNotXor is NOT(pen XOR pixel) over the colour bits: every bit flipped where the pen has a
  // zero.
  TColor Flip() const { return ~color_ & ColorMask; }

  // Four plain numbers that start inverted: a span costs four compares and no branch.
  void Touch(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    left_ = std::min(left_, l);
    top_ = std::min(top_, t);
    right_ = std::max(right_, r);
    bottom_ = std::max(bottom_, b);
  }

  TSurface& surface_;
  TColor color_;
  TPenMode mode_;
  // 64 bits wide, so that the compiler knows pixel stores never change them.
  std::int64_t left_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t top_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t right_ = std::numeric_limits<std::int64_t>::min();
  std::int64_t bottom_ = std::numeric_limits<std::int64_t>::min();
};
