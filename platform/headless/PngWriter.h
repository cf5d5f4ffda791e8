// Writes a pixel surface to a PNG file: 8-bit RGB, row by row as on the screen.
#pragma once

#include <string>

#include "platform/raster/Surface.h"

// False, with the reason in error, when the file cannot be written or the surface is empty.
bool WritePng(const TSurface& surface, const std::string& path, std::string& error);
