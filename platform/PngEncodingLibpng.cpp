// PNG encoding through libpng's simplified interface, which reports failures in the image record
// instead of jumping out of our code.
#include <png.h>

#include "PngEncoding.h"

std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png) {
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
  png_alloc_size_t size = 0;
  std::string error;
  if (png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr)) {
    png.resize(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr))
      error = image.message;
    png.resize(size);
  } else {
    error = image.message;
  }
  png_image_free(&image);
  return error;
}
