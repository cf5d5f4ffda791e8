// PNG files read through libpng's simplified interface, any colour type turned into RGB.
#include <png.h>

#include "tools/check/Picture.h"

// Reads the header first, which gives the size of the buffer, then the pixels as packed RGB bytes.
// The picture is emptied at the start and filled only once both steps succeed, so a failed read
// leaves it empty.
std::string ReadPicture(const std::string& path, TPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  picture = {};
  if (!png_image_begin_read_from_file(&image, path.c_str())) return image.message;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    const std::string error = image.message;
    png_image_free(&image);
    return error;
  }
  picture.Width = static_cast<std::int32_t>(image.width);
  picture.Height = static_cast<std::int32_t>(image.height);
  picture.Pixels.reserve(rgb.size() / 3);
  // Red goes into the lowest byte: 1, 2, 3 become 0x030201.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    picture.Pixels.push_back(rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16);
  return {};
}
