// A visual's pixel layouts: the tables' scaled channels, and for channels on whole bytes the
// byte order that the presenter shuffles four pixels by, which must give the tables' pixels.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/desktop/PixelFormat.h"

namespace {

struct TMasks {
  unsigned long Red, Green, Blue;
  bool WholeBytes;
};

const TMasks Layouts[] = {
    {0xFF0000, 0x00FF00, 0x0000FF, true},         // the common 24- and 32-bit visual
    {0x0000FF, 0x00FF00, 0xFF0000, true},         // the colour's own order
    {0x00FF00, 0xFF0000, 0xFF000000, true},       // channels in the upper bytes
    {0xFF000000, 0x0000FF, 0x00FF00, true},       // any order
    {0x3FF00000, 0x000FFC00, 0x000003FF, false},  // 30 bits
    {0xF800, 0x07E0, 0x001F, false},              // 16 bits
    {0x1FE, 0x1FE00, 0x1FE0000, false},           // 8-bit channels off the bytes
};

TEST(PixelFormat, ByteOrderGivesTheTablesPixels) {
  const TColor colors[] = {0x000000, 0xFFFFFF, 0x123456, 0xABCDEF, 0x00FF00, 0x808080};
  for (const TMasks& masks : Layouts) {
    const TPixelFormat format(masks.Red, masks.Green, masks.Blue);
    ASSERT_EQ(format.WholeBytes(), masks.WholeBytes) << std::hex << masks.Red;
    if (!format.WholeBytes()) continue;
    for (const TColor color : colors) {
      unsigned char bytes[4], pixel[4];
      std::memcpy(bytes, &color, 4);
      for (int k = 0; k < 4; ++k) pixel[k] = bytes[format.ByteOrder()[k]];
      std::uint32_t shuffled;
      std::memcpy(&shuffled, pixel, 4);
      EXPECT_EQ(shuffled, format.PixelOf(color)) << std::hex << masks.Red << " " << color;
      // The other three pixels of a vector take the same bytes of their own colour.
      for (int k = 4; k < 16; ++k)
        EXPECT_EQ(format.ByteOrder()[k], k / 4 * 4 + format.ByteOrder()[k % 4]);
    }
  }
}

}  // namespace
