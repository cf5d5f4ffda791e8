// A surface as the bytes of a PNG file: 8-bit RGB, row by row as on the screen. One file per
// platform holds the encoder: libpng where the system has it, a small encoder of our own where
// it has not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/Surface.h"

// The PNG of a surface with at least one pixel, in png (replaced). Returns an empty string on
// success, otherwise the encoder's reason in words.
std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png);
