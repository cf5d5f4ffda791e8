// Rectangles: the outline is a band of the pen's width centred on the box's edge pixels
// (l..r-1 by t..b-1), its four outer corners rounded by the pen's round tip, and the brush fills
// exactly what lies inside the band. The band is drawn as blocks of rows that do not overlap, so
// every pixel is written once (drawing twice in pmNotXor gives every pixel back), and a block
// that misses the surface costs nothing.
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
  // The inside of the band, right and bottom exclusive.
  std::int64_t InnerLeft() const { return Left + After + 1; }
  std::int64_t InnerRight() const { return Right - Before; }
  std::int64_t InnerTop() const { return Top + After + 1; }
  std::int64_t InnerBottom() const { return Bottom - Before; }
  bool HasInside() const { return InnerLeft() < InnerRight() && InnerTop() < InnerBottom(); }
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

// Beyond the edge pixels, above and below, only the top and bottom bands reach, narrowed at their
// rounded ends.
void Tips(TSpanWriter& out, const TFrame& f, std::int64_t first, std::int64_t last,
          std::int64_t centre) {
  first = std::max<std::int64_t>(first, 0);
  last = std::min<std::int64_t>(last, out.Surface().Height() - 1);
  for (std::int64_t y = first; y <= last; ++y) {
    const std::int64_t inset = TipInset(f.Width, y - centre + f.Before);
    out.Span(y, f.OuterLeft() + inset, f.OuterRight() - inset);
  }
}

void Outline(TSpanWriter& out, const TFrame& f) {
  Tips(out, f, f.Top - f.Before, f.Top - 1, f.Top);
  if (f.HasInside()) {
    out.Block(f.Top, f.InnerTop(), f.OuterLeft(), f.OuterRight());
    out.Block(f.InnerTop(), f.InnerBottom(), f.OuterLeft(), f.InnerLeft());
    out.Block(f.InnerTop(), f.InnerBottom(), f.InnerRight(), f.OuterRight());
    out.Block(f.InnerBottom(), f.Bottom + 1, f.OuterLeft(), f.OuterRight());
  } else {
    out.Block(f.Top, f.Bottom + 1, f.OuterLeft(), f.OuterRight());
  }
  Tips(out, f, f.Bottom + 1, f.Bottom + f.After, f.Bottom);
}

void Fill(TSpanWriter& out, const TFrame& f, const TRasterBrush& brush) {
  if (brush.Style == bsClear || !f.HasInside()) return;
  if (f.InnerRight() <= 0 || f.InnerLeft() >= out.Surface().Width()) return;
  const std::int64_t first = std::max<std::int64_t>(f.InnerTop(), 0);
  const std::int64_t last = std::min<std::int64_t>(f.InnerBottom(), out.Surface().Height()) - 1;
  for (std::int64_t y = first; y <= last; ++y)
    FillBrushSpan(out, brush, y, f.InnerLeft(), f.InnerRight());
}

}  // namespace

void DrawRectangle(TSurface& surface, TRect box, const TRasterPen& pen, const TRasterBrush& brush) {
  if (box.Left == box.Right || box.Top == box.Bottom) return;
  const TFrame f = Frame(box, pen.Width);
  // A thin pen's outline of a single pixel is a path of four empty edges: nothing at all.
  const bool dot = f.Left == f.Right && f.Top == f.Bottom;
  if (dot && f.Width == 1) return;

  TSpanWriter out(surface, pen.Color, pen.Mode);
  Outline(out, f);
  Fill(out, f, brush);
}
