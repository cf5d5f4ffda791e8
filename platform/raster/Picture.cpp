// Laying a picture's pixels over the surface, in the pen's modes.
#include "Picture.h"

#include <algorithm>

namespace {
// Alpha 128 and above counts as the picture's own pixel where a mode cannot blend.
constexpr std::uint32_t kHalfOpaque = 128;

TColor Blended(std::uint32_t picture, TColor beneath) {
  const std::uint32_t alpha = picture >> 24;
  if (alpha == 255) return picture & 0xFFFFFF;
  if (alpha == 0) return beneath;
  TColor result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t over = (picture >> shift) & 0xFF, under = (beneath >> shift) & 0xFF;
    // The weights alpha and 255 - alpha sum to 255, so a channel stays within 0..255 and cannot
    // spill into its neighbour; adding 127 rounds to nearest: 200 over 100 at alpha 128 gives
    // (25600 + 12700 + 127) / 255 = 150.
    result |= ((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
  }
  return result;
}
}  // namespace

void DrawPicture(TSurface& surface, std::int64_t left, std::int64_t top, std::int32_t width,
                 std::int32_t height, const std::uint32_t* pixels, TPictureMode mode,
                 TColor erased) {
  const std::int64_t x0 = std::max<std::int64_t>(left, 0);
  const std::int64_t y0 = std::max<std::int64_t>(top, 0);
  const std::int64_t x1 = std::min<std::int64_t>(left + width, surface.Width());
  const std::int64_t y1 = std::min<std::int64_t>(top + height, surface.Height());
  // Also taken for a zero or negative width or height, before any pixel is read or change
  // reported.
  if (x0 >= x1 || y0 >= y1) return;
  for (std::int64_t y = y0; y < y1; ++y) {
    TColor* row = surface.Row(static_cast<std::int32_t>(y));
    // Rows are stepped by the full, unclipped width; with left = -3, x0 is 0 and the first three
    // pixels of each row are skipped.
    const std::uint32_t* source = pixels + (y - top) * width + (x0 - left);
    for (std::int64_t x = x0; x < x1; ++x) {
      const std::uint32_t picture = *source++;
      switch (mode) {
        case TPictureMode::Copy:
          row[x] = Blended(picture, row[x]);
          break;
        case TPictureMode::Toggle:
          // The mask drops the picture's alpha and the bits set by the inversion, keeping only the
          // three colour channels.
          if (picture >> 24 >= kHalfOpaque) row[x] = ~(picture ^ row[x]) & 0xFFFFFF;
          break;
        case TPictureMode::Erase:
          if (picture >> 24 >= kHalfOpaque) row[x] = erased;
          break;
      }
    }
  }
  // Covers the whole clipped rectangle, its right and bottom exclusive, even where pixels were
  // left alone.
  surface.ReportChange({static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                        static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1)});
}
