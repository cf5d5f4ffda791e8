// A picture as the checker compares it: its pixels as TColor words, row by row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

struct TPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<TColor> Pixels;
  TColor At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

// Reads a PNG file. Empty on success, otherwise the reason in words.
std::string ReadPicture(const std::string& path, TPicture& picture);
// Writes the picture as a PNG file, whole or not at all. Empty on success, else the reason.
std::string WritePicture(const TPicture& picture, const std::string& path);
