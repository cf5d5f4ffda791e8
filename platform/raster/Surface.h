// The pixel surface: a window's content as 32-bit TColor words, row by row, top to bottom.
// It knows no window system; whoever owns it hears of every changed rectangle. Its rows are
// Stride() words apart: the storage keeps the largest size the surface ever had, so that what a
// smaller size hides comes back when it grows again. A row is written out in its colour only when
// something is drawn on it or a walk over several rows asks for it; until then its storage is
// never touched (a new window's surface costs no page-by-page work) and it reads as one shared
// row of its colour.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
  // The pointer serves that row alone (Stride() words).
  TColor* Row(std::int32_t y) {
    uniform_ = false;
    if (written_[y] != wholeRow_) WriteOut(y, wholeRow_);
    return Stored(y);
  }
  const TColor* Row(std::int32_t y) const {
    if (written_[y] == 0) return blank_.data();
    if (written_[y] != wholeRow_) WriteOut(y, wholeRow_);
    return Stored(y);
  }
  // The same for the pixels x0 <= x < x1 of the row alone (0 <= x0 < x1 <= Stride()): only the
  // pieces of the row that hold them are written out.
  TColor* Row(std::int32_t y, std::int64_t x0, std::int64_t x1) {
    uniform_ = false;
    const std::uint64_t pieces = Pieces(x0, x1);
    if ((written_[y] & pieces) != pieces) WriteOut(y, pieces);
    return Stored(y);
  }
  const TColor* Row(std::int32_t y, std::int64_t x0, std::int64_t x1) const {
    const std::uint64_t pieces = Pieces(x0, x1);
    const std::uint64_t written = written_[y] & pieces;
    if (written == 0) return blank_.data();
    if (written != pieces) WriteOut(y, pieces);
    return Stored(y);
  }
  // The storage's first word, for walks that step Stride() words from one row to the next: the
  // pixels of the area (clipped to the storage) can be read and written through it.
  TColor* Rows(const TRect& area) {
    uniform_ = false;
    WriteOut(area);
    return pixels_.data();
  }
  const TColor* Rows(const TRect& area) const {
    WriteOut(area);
    return pixels_.data();
  }
  // Whether every pixel of row y is known to be this colour without reading it.
  bool RowIsAll(std::int32_t y, TColor color) const {
    return (uniform_ && uniformColor_ == color) || (written_[y] == 0 && blankColor_ == color);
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
  // Leaves new words as they are, so that storage no row has used yet is never touched.
  template <typename T>
  struct TUnwrittenAllocator : std::allocator<T> {
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... TArgs>
    void construct(U* p, TArgs&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
  };
  using TStorage = std::vector<TColor, TUnwrittenAllocator<TColor>>;
  TColor* Stored(std::int32_t y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * stride_;
  }
  // A row is written out in up to 64 pieces of 2^pieceShift_ pixels (at least 1024, a page).
  void SetPieces();
  std::uint64_t Pieces(std::int64_t x0, std::int64_t x1) const {
    const auto first = static_cast<unsigned>(x0 >> pieceShift_);
    const auto last = static_cast<unsigned>((x1 - 1) >> pieceShift_);
    return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
  }
  // Writes the given pieces of row y that are not yet written in blankColor_ (reading leaves
  // the pixels as they were).
  void WriteOut(std::int32_t y, std::uint64_t pieces) const;
  void WriteOut(const TRect& area) const;
  // Writing out rows does not change a pixel, so even a const surface does it.
  mutable TStorage pixels_;
  // Per stored row: the pieces whose storage holds their pixels; the others' are all
  // blankColor_.
  mutable std::vector<std::uint64_t> written_;
  unsigned pieceShift_ = 10;
  std::uint64_t wholeRow_ = 0;  // every piece of a row
  std::vector<TColor> blank_;   // Stride() words of blankColor_
  TColor blankColor_;
  // Every pixel is known to be uniformColor_.
  bool uniform_ = true;
  TColor uniformColor_;
};
