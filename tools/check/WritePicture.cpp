// Pictures written through the platform's PNG files, which are atomic.
#include <algorithm>

#include "platform/PngFile.h"
#include "platform/raster/Surface.h"
#include "tools/check/Picture.h"

std::string WritePicture(const TPicture& picture, const std::string& path) {
  TSurface surface(picture.Width, picture.Height, clWhite);
  for (std::int32_t y = 0; y < picture.Height; ++y)
    std::copy_n(picture.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.Width,
                picture.Width, surface.Row(y));
  return WritePngFile(surface, path);
}
