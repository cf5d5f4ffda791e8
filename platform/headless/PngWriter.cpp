// PNG output through libpng's simplified interface, which reports failures in the image record
// instead of jumping out of our code.
#include "PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

bool WritePng(const TSurface& surface, const std::string& path, std::string& error) {
  if (surface.Width() == 0 || surface.Height() == 0) {
    error = "the window has no pixels";
    return false;
  }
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
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.Width());
  image.height = static_cast<png_uint_32>(surface.Height());
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  const bool closed = std::fclose(file) == 0;
  if (!written)
    error = image.message;
  else if (!closed)
    error = std::strerror(errno);
  png_image_free(&image);
  return written && closed;
}
