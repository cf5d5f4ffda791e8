// PNG files of a surface, written whole or not at all.
#pragma once

#include <string>

#include "platform/raster/Surface.h"

// Writes the surface as a PNG file through a temporary file in the same folder and a rename, so
// that a failure leaves neither half a file nor a damaged older one. Returns an empty string on
// success, otherwise the reason in words (strerror's text, or the encoder's).
std::string WritePngFile(const TSurface& surface, const std::string& path);
