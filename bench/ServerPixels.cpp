// Reading a window's pixels back from the X server.
#include "ServerPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace {
// Moves a masked channel down by the mask's trailing zero bits: pixel 0x123456 with mask 0xFF0000
// gives 0x120000, shifted by 16 to 0x12.
TColor Channel(unsigned long pixel, unsigned long mask) {
  return static_cast<TColor>((pixel & mask) >> std::countr_zero(mask)) & 0xFF;
}
}  // namespace

std::vector<TColor> ServerPixels(Display* display, unsigned long window, const TRect& rect) {
  std::vector<TColor> pixels;
  XImage* image =
      XGetImage(display, window, rect.Left, rect.Top, static_cast<unsigned>(rect.Width()),
                static_cast<unsigned>(rect.Height()), AllPlanes, ZPixmap);
  // After a protocol error this is reached only if the installed Xlib error handler returns; the
  // default one ends the process.
  if (!image) return pixels;
  pixels.reserve(static_cast<std::size_t>(rect.Width()) * rect.Height());
  const unsigned long red = image->red_mask, green = image->green_mask, blue = image->blue_mask;
  // 32-bit pixels in our own byte order are read as words; anything else pixel by pixel.
  const bool words =
      image->bits_per_pixel == 32 &&
      (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  for (int y = 0; y < rect.Height(); ++y) {
    // Rows are stepped by bytes_per_line because a row may be padded beyond its pixels.
    const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
    for (int x = 0; x < rect.Width(); ++x) {
      unsigned long pixel = 0;
      if (words) {
        std::uint32_t word = 0;
        std::memcpy(&word, row + 4 * x, 4);
        pixel = word;
      } else {
        pixel = XGetPixel(image, x, y);
      }
      // Red ends up in the lowest byte: channels 0x12, 0x34, 0x56 become 0x563412.
      pixels.push_back(Channel(pixel, red) | Channel(pixel, green) << 8 |
                       Channel(pixel, blue) << 16);
    }
  }
  // Frees the image data too, so row pointers end here; the result holds copies.
  XDestroyImage(image);
  return pixels;
}

std::vector<TColor> PixelsOf(const TSurface& surface, const TRect& rect) {
  std::vector<TColor> pixels;
  pixels.reserve(static_cast<std::size_t>(rect.Width()) * rect.Height());
  // Right and Bottom are exclusive, and nothing is clipped, so the rectangle must lie inside the
  // surface.
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y)
    pixels.insert(pixels.end(), surface.Row(y) + rect.Left, surface.Row(y) + rect.Right);
  return pixels;
}
