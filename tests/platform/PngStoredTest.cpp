// The PNG encoder of the systems without libpng (stored deflate blocks, CRC-32, Adler-32), read
// back by libpng here: every pixel as written, whatever the block boundaries.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

#include "PngReader.h"
#include "platform/PngEncode.h"

TEST(StoredPngTest, LibpngReadsBackEveryPixelAcrossBlockBoundaries) {
  // The image data is a row's filter byte and three bytes a pixel, per row; a stored block holds
  // at most 65535 bytes.
  const std::vector<TSize> sizes = {
      {1, 1},      // the smallest
      {3, 2},      //
      {1456, 15},  // exactly one full block
      {1456, 16},  // a full block and part of a second
      {300, 400},  // many blocks
  };
  const std::string path = testing::TempDir() + "stored-" + std::to_string(getpid()) + ".png";
  for (const TSize size : sizes) {
    TSurface surface(size.Width, size.Height, clWhite);
    for (std::int32_t y = 0; y < size.Height; ++y)
      for (std::int32_t x = 0; x < size.Width; ++x)
        surface.Row(y)[x] = static_cast<TColor>((x * 2654435761u + y * 40503u) & ColorMask);
    std::vector<std::uint8_t> png;
    ASSERT_EQ(EncodePng(surface, png), "");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const TPngPicture picture = ReadPng(path);
    ASSERT_EQ(picture.Width, size.Width) << size.Width << " x " << size.Height;
    ASSERT_EQ(picture.Height, size.Height);
    for (std::int32_t y = 0; y < size.Height; ++y)
      for (std::int32_t x = 0; x < size.Width; ++x)
        ASSERT_EQ(picture.At(x, y), surface.Row(y)[x]) << x << ", " << y;
  }
  std::remove(path.c_str());
}
