// Rectangles: the outline is a band of the pen's width centred on the box's edge pixels
// (l..r-1 by t..b-1), its four outer corners rounded by the pen's round tip, and the brush fills
// exactly what lies inside the band. Every pixel is written once, row by row and only on the
// surface's rows, so that drawing twice in pmNotXor gives every pixel back.
#include <cmath>

#include "Raster.h"

namespace {

// The edge pixels of a box, inclusive, and how far the pen reaches either side of them: a pen of
// width w covers w/2 pixels before its centre (to the left, above) and (w-1)/2 after it.
struct TFrame {
  std::int64_t Left, Top, Right, Bottom;
  std::int64_t Width, Before, After;

  std::int64_t OuterLeft() const { return Left - Before; }
  std::int64_t OuterRight() const { return Right + After + 1; }  // exclusive
  // The inside of the band, right and bottom exclusive; empty when the band covers it all.
  std::int64_t InnerLeft() const { return Left + After + 1; }
  std::int64_t InnerRight() const { return Right - Before; }
  std::int64_t InnerTop() const { return Top + After + 1; }
  std::int64_t InnerBottom() const { return Bottom - Before; }
  bool IsInside(std::int64_t y) const {
    return y >= InnerTop() && y < InnerBottom() && InnerLeft() < InnerRight();
  }
};

TFrame Frame(const TRect& box, std::int32_t penWidth) {
  const std::int64_t width = std::max(penWidth, 1);
  return {std::min(box.Left, box.Right),
          std::min(box.Top, box.Bottom),
          std::int64_t{std::max(box.Left, box.Right)} - 1,
          std::int64_t{std::max(box.Top, box.Bottom)} - 1,
          width,
          width / 2,
          (width - 1) / 2};
}

std::int64_t FloorSqrt(std::int64_t value) {
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

// The round tip of a pen of width w, in row 'row' (0 to w-1) of its w x w square: how many pixels
// it leaves out at either end. In half pixels from the square's centre, the tip holds the pixel
// centres (x, y) with x^2 + y^2 <= w^2 - 0.4w, which matches the original engine's round pens of
// every width up to 15 and most beyond.
std::int64_t TipInset(std::int64_t width, std::int64_t row) {
  const std::int64_t y = 2 * row + 1 - width;
  const std::int64_t room = (width - y) * (width + y) - (2 * width + 4) / 5;
  std::int64_t x = FloorSqrt(std::max<std::int64_t>(room, 0));
  if ((x + width + 1) % 2 != 0) --x;  // a pixel centre's x has the parity of w + 1
  return (width - 1 - std::max<std::int64_t>(x, 0)) / 2;
}

void OutlineRow(TSpanWriter& out, const TFrame& f, std::int64_t y) {
  if (y < f.Top || y > f.Bottom) {
    // Beyond the edge pixels only the top or bottom band reaches, narrowed at its rounded ends.
    const std::int64_t centre = y < f.Top ? f.Top : f.Bottom;
    const std::int64_t inset = TipInset(f.Width, y - centre + f.Before);
    out.Span(y, f.OuterLeft() + inset, f.OuterRight() - inset);
  } else if (f.IsInside(y)) {
    out.Span(y, f.OuterLeft(), f.InnerLeft());
    out.Span(y, f.InnerRight(), f.OuterRight());
  } else {
    out.Span(y, f.OuterLeft(), f.OuterRight());
  }
}

}  // namespace

void DrawRectangle(TSurface& surface, TRect box, const TRasterPen& pen, const TRasterBrush& brush) {
  if (box.Left == box.Right || box.Top == box.Bottom) return;
  const TFrame f = Frame(box, pen.Width);
  // A thin pen's outline of a single pixel is a path of four empty edges: nothing at all.
  const bool dot = f.Left == f.Right && f.Top == f.Bottom;
  if (dot && f.Width == 1) return;

  const std::int64_t first = std::max<std::int64_t>(f.Top - f.Before, 0);
  const std::int64_t last = std::min<std::int64_t>(f.Bottom + f.After, surface.Height() - 1);
  TSpanWriter out(surface, pen.Color, pen.Mode);
  for (std::int64_t y = first; y <= last; ++y) OutlineRow(out, f, y);
  for (std::int64_t y = std::max(first, f.InnerTop()); y <= last && f.IsInside(y); ++y)
    FillBrushSpan(out, brush, y, f.InnerLeft(), f.InnerRight());
}
