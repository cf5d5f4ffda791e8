// The pixel surface.
#include "Surface.h"

#include <algorithm>
#include <bit>

#include "RowFill.h"

// Keeps the surface's storage while putting off writes to it: a row, or a piece of one, stands for
// blankColor_ until WriteOut stores that colour. The bits in written_ say which pieces are stored,
// so Fill recolours everything by clearing them and Resize copies only rows that have some. Pixel
// reads through the const Row, which may hand back the shared blank_ row, so blank_, blankColor_
// and written_ have to change together. Bit positions depend on the stride, so SetPieces must run
// after each change of stride_.
TSurface::TSurface(std::int32_t width, std::int32_t height, TColor fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(width_),
      storedHeight_(height_),
      pixels_(static_cast<std::size_t>(width_) * height_),
      written_(static_cast<std::size_t>(height_), 0),
      blank_(static_cast<std::size_t>(width_), fill),
      blankColor_(fill),
      uniformColor_(fill) {
  SetPieces();
}

TColor TSurface::Pixel(std::int64_t x, std::int64_t y) const {
  if (!Contains(x, y)) return clInvalid;
  return Row(static_cast<std::int32_t>(y), x, x + 1)[x];
}

// Doubles the piece size from 1024 pixels until a row's pieces fit a 64-bit mask: a stride of
// 100000 makes 98 pieces at shift 10, then 49 at shift 11.
void TSurface::SetPieces() {
  const auto pieceCount = [&] {
    return static_cast<unsigned>((stride_ + (std::int64_t{1} << pieceShift_) - 1) >> pieceShift_);
  };
  pieceShift_ = 10;
  while (pieceCount() > 64) ++pieceShift_;
  // Shifting a 64-bit one by 64 is undefined, so the full mask is spelt out; a stride of zero has
  // no pieces and a mask of 0.
  wholeRow_ = pieceCount() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << pieceCount()) - 1;
}

void TSurface::WriteOut(std::int32_t y, std::uint64_t pieces) const {
  std::uint64_t missing = pieces & ~written_[y];
  written_[y] |= missing;
  const std::int64_t width = std::int64_t{1} << pieceShift_;
  while (missing) {
    const std::int64_t left = std::int64_t{std::countr_zero(missing)} << pieceShift_;
    // The last piece ends at the stride: in a row of 1500 words, piece 1 starts at 1024 and gets
    // 476.
    RowFill::Set(Stored(y) + left, std::min(width, stride_ - left), blankColor_);
    missing &= missing - 1;
  }
}

void TSurface::WriteOut(const TRect& area) const {
  const TRect stored = area.Intersect({0, 0, stride_, storedHeight_});
  // An empty area must stop here, as Pieces works from x1 - 1 and needs at least one pixel.
  if (stored.IsEmpty()) return;
  const std::uint64_t pieces = Pieces(stored.Left, stored.Right);
  for (std::int32_t y = stored.Top; y < stored.Bottom; ++y)
    if ((written_[y] & pieces) != pieces) WriteOut(y, pieces);
}

void TSurface::Resize(std::int32_t width, std::int32_t height, TColor fill) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width > stride_ || height > storedHeight_) {
    const std::int32_t stride = std::max(width, stride_);
    const std::int32_t storedHeight = std::max(height, storedHeight_);
    // Unwritten rows are all one colour: the old ones keep theirs only if the new area's is the
    // same.
    if (fill != blankColor_) WriteOut(TRect{0, 0, stride_, storedHeight_});
    TStorage grown(static_cast<std::size_t>(stride) * storedHeight);
    std::vector<std::uint64_t> written(static_cast<std::size_t>(storedHeight), 0);
    // A row written in part is written out whole: its pieces may lie elsewhere now. Marked so
    // here; the new pieces are known further down.
    for (std::int32_t y = 0; y < storedHeight_; ++y) {
      // A row with nothing stored needs no copy: its zero mask makes it read as blankColor_, which
      // becomes fill below.
      if (written_[y] == 0) continue;
      written[y] = 1;
      WriteOut(y, wholeRow_);
      TColor* row = grown.data() + static_cast<std::size_t>(y) * stride;
      std::copy_n(Stored(y), stride_, row);
      RowFill::Set(row + stride_, stride - stride_, fill);
    }
    // Storage that held nothing is now all the new colour.
    if (pixels_.empty())
      uniform_ = true;
    else
      uniform_ = uniform_ && uniformColor_ == fill;
    // Set only after uniform_ has been decided, since that compares the old colour with fill.
    uniformColor_ = fill;
    pixels_.swap(grown);
    written_.swap(written);
    blank_.assign(static_cast<std::size_t>(stride), fill);
    blankColor_ = fill;
    stride_ = stride;
    storedHeight_ = storedHeight;
    SetPieces();
    for (std::uint64_t& pieces : written_) pieces = pieces ? wholeRow_ : 0;
  }
  width_ = width;
  height_ = height;
}

void TSurface::Fill(TColor color) {
  // Every row becomes unwritten in the colour: nothing is written now.
  if (!uniform_ || uniformColor_ != color) {
    // Stored words keep their old values, but with the bits cleared they are overwritten with
    // blankColor_ before use.
    std::fill(written_.begin(), written_.end(), std::uint64_t{0});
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
