// PNG encoding of a surface into memory: 8-bit RGB, row by row as on the screen. One file per
// platform implements it with what that platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/Surface.h"

// The PNG file's bytes in 'png'. Empty on success, otherwise the encoder's reason in words.
std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png);
