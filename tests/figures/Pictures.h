// Pictures of the window for the tests: every pixel of a surface, row by row, and a comparison
// that names the first pixel that differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/raster/Surface.h"

struct TPicture {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<TColor> Pixels;

  TColor At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
  std::int64_t NonWhite() const {
    std::int64_t count = 0;
    for (const TColor pixel : Pixels) count += pixel != clWhite;
    return count;
  }
};

inline TPicture PictureOf(const TSurface& surface) {
  TPicture picture{surface.Width(), surface.Height(), {}};
  for (std::int32_t y = 0; y < surface.Height(); ++y)
    picture.Pixels.insert(picture.Pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
  return picture;
}

// Two pictures drawn apart on white, as the toggle rule combines them when drawn together.
inline TPicture Combined(const TPicture& a, const TPicture& b) {
  TPicture picture = a;
  for (std::size_t i = 0; i < a.Pixels.size(); ++i)
    picture.Pixels[i] = a.Pixels[i] ^ b.Pixels[i] ^ clWhite;
  return picture;
}

// On failure: how many pixels differ, and the first of them.
inline testing::AssertionResult SamePicture(const TPicture& actual, const TPicture& expected) {
  if (actual.Width != expected.Width || actual.Height != expected.Height) {
    return testing::AssertionFailure() << actual.Width << " x " << actual.Height << " instead of "
                                       << expected.Width << " x " << expected.Height;
  }
  std::int64_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = actual.Pixels.size(); i-- > 0;) {
    if (actual.Pixels[i] == expected.Pixels[i]) continue;
    ++differing;
    first = i;
  }
  if (differing == 0) return testing::AssertionSuccess();
  const auto width = static_cast<std::size_t>(actual.Width);
  return testing::AssertionFailure()
         << differing << " pixels differ, the first at (" << first % width << ", " << first / width
         << "): 0x" << std::hex << actual.Pixels[first] << " instead of 0x"
         << expected.Pixels[first];
}
