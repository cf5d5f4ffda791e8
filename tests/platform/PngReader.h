// Reads a PNG back for the tests, as TColor words row by row.
#pragma once

#include <png.h>

#include <string>
#include <vector>

#include "platform/Types.h"

struct TPngPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<TColor> Pixels;  // empty when the file is no readable PNG
  TColor At(std::int32_t x, std::int32_t y) const { return Pixels[y * Width + x]; }
};

inline TPngPicture ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  TPngPicture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return picture;
  picture.Width = static_cast<std::int32_t>(image.width);
  picture.Height = static_cast<std::int32_t>(image.height);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    picture.Pixels.push_back(rgb[i] | rgb[i + 1] << 8 | rgb[i + 2] << 16);
  return picture;
}
