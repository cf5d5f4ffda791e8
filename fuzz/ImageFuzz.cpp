// Fuzz target for the picture decoders: the input is a file's bytes, PNG or BMP by its
// signature. For every input:
//  - the decoder returns a reason and no pixels, or no reason and exactly width x height pixels
//    within the bound;
//  - a decoded picture drawn in toggle mode twice, at an offset the input's length chooses, gives
//    every pixel of the surface back, and drawn in copy mode it touches only its own rectangle.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/ImageDecode.h"
#include "platform/raster/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TDecodedImage image;
  const std::string reason = DecodeImage(std::span<const std::uint8_t>(data, size), image);
  if (!reason.empty()) {
    if (!image.Pixels.empty() || image.Width != 0 || image.Height != 0) std::abort();
    return 0;
  }
  if (image.Width <= 0 || image.Height <= 0 || image.Width > kMaxImageSide ||
      image.Height > kMaxImageSide ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height) {
    std::abort();
  }
  TSurface surface(24, 16, 0x123456);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      surface.Row(y)[x] = (x * 37 + y * 101) * 0x010203u & 0xFFFFFF;
  }
  const TSurface before = surface;
  const std::int64_t left = static_cast<std::int64_t>(size % 13) - 6,
                     top = static_cast<std::int64_t>(size % 7) - 3;
  for (int i = 0; i < 2; ++i) {
    DrawPicture(surface, left, top, image.Width, image.Height, image.Pixels.data(),
                TPictureMode::Toggle, 0);
  }
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != before.Pixel(x, y)) std::abort();
    }
  }
  DrawPicture(surface, left, top, image.Width, image.Height, image.Pixels.data(),
              TPictureMode::Copy, 0);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const bool inside = x >= left && y >= top && x < left + image.Width && y < top + image.Height;
      if (!inside && surface.Pixel(x, y) != before.Pixel(x, y)) std::abort();
    }
  }
  return 0;
}
