// PNG encoding through libpng's simplified interface, which reports failures in the image record
// instead of jumping out of our code. The buffer is sized for the worst case, so one pass does.
// Other zlib streams (a recording's frames) come from zlib, which libpng is built on.
#include <png.h>
#include <zlib.h>

#include "platform/PngEncode.h"

std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png) {
  png.clear();
  if (surface.Width() == 0 || surface.Height() == 0) return "the window has no pixels";
  // TColor is 0x00BBGGRR: red in the lowest byte.
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    const TColor* row = surface.Row(y);
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      rgb.push_back(static_cast<png_byte>(row[x]));
      rgb.push_back(static_cast<png_byte>(row[x] >> 8));
      rgb.push_back(static_cast<png_byte>(row[x] >> 16));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_RGB;
  png.resize(PNG_IMAGE_PNG_SIZE_MAX(image));
  png_alloc_size_t size = png.size();
  const bool encoded =
      png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
  const std::string error = encoded ? "" : image.message;
  png_image_free(&image);
  png.resize(encoded ? size : 0);
  return error;
}

std::string CompressZlib(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& z) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  z.resize(size);
  const int status =
      compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
  z.resize(status == Z_OK ? size : 0);
  if (status == Z_MEM_ERROR) return "out of memory";
  return status == Z_OK ? "" : "the data could not be compressed";
}
