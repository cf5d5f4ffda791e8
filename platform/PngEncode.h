// PNG encoding of a surface into memory: 8-bit RGB, row by row as on the screen; and the zlib
// stream that PNG image data is stored in. One file per platform implements both with what that
// platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/raster/Surface.h"

// The PNG file's bytes in 'png'. Empty on success, otherwise the encoder's reason in words.
std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png);
// The bytes as one zlib stream in 'z', compressed where the platform can. Empty on success,
// otherwise the reason in words.
std::string CompressZlib(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& z);
