// The comparison, pixel by pixel; only pixels that differ in place are searched around.
#include "Compare.h"

#include <algorithm>

namespace {
constexpr TColor Marked = 0x00FF00FF;  // magenta, seldom a program's own colour

// The square searched is clipped to the picture: at x = 1 with tolerance 2 in a picture 10 wide,
// columns 0 to 3. At tolerance 0 it is the one pixel itself.
bool HasNear(const TPicture& picture, std::int32_t x, std::int32_t y, TColor color,
             std::int32_t tolerance) {
  const std::int32_t top = std::max(0, y - tolerance);
  const std::int32_t bottom = std::min(picture.Height - 1, y + tolerance);
  const std::int32_t left = std::max(0, x - tolerance);
  const std::int32_t right = std::min(picture.Width - 1, x + tolerance);
  for (std::int32_t v = top; v <= bottom; ++v)
    for (std::int32_t u = left; u <= right; ++u)
      if (picture.At(u, v) == color) return true;
  return false;
}

// Three quarters of the way to white.
TColor Faded(TColor color) {
  // Each of the three channels is faded by itself: 0 becomes 255 - 63 = 192, 100 becomes 217, and
  // 255 stays.
  TColor faded = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const TColor channel = (color >> shift) & 0xFF;
    faded |= (255 - (255 - channel) / 4) << shift;
  }
  return faded;
}
}  // namespace

TComparison Compare(const TPicture& reference, const TPicture& picture, std::int32_t tolerance) {
  TComparison result;
  // The copy gives the difference picture its size; the loop then replaces every pixel. When the
  // sizes differ it stays as the program drew it.
  result.Difference = picture;
  if (reference.Width != picture.Width || reference.Height != picture.Height) {
    result.SizeDiffers = true;
    return result;
  }
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    for (std::int32_t x = 0; x < picture.Width; ++x) {
      const TColor wanted = reference.At(x, y);
      const TColor drawn = picture.At(x, y);
      // Both searches are needed: for a stray black dot on white, the wanted white is found close
      // by, and only the search for black in the reference shows the fault.
      const bool same = wanted == drawn || (HasNear(picture, x, y, wanted, tolerance) &&
                                            HasNear(reference, x, y, drawn, tolerance));
      result.Difference.Pixels[static_cast<std::size_t>(y) * picture.Width + x] =
          same ? Faded(drawn) : Marked;
      if (!same) ++result.Differing;
    }
  }
  return result;
}
