// Channel tables of a TrueColor visual.
#include "PixelFormat.h"

#include <bit>

namespace {
int Shift(unsigned long mask) {
  return mask ? std::countr_zero(mask) : 0;
}
int Width(unsigned long mask) {
  return std::popcount(mask);
}
}  // namespace

TPixelFormat::TPixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red_(ChannelTable(redMask)),
      green_(ChannelTable(greenMask)),
      blue_(ChannelTable(blueMask)),
      byteChannels_(Width(redMask) == 8 && Width(greenMask) == 8 && Width(blueMask) == 8),
      redShift_(Shift(redMask)),
      greenShift_(Shift(greenMask)),
      blueShift_(Shift(blueMask)),
      wholeBytes_(byteChannels_ && redShift_ % 8 == 0 && greenShift_ % 8 == 0 &&
                  blueShift_ % 8 == 0 && std::endian::native == std::endian::little),
      byteOrder_{} {
  if (!wholeBytes_) return;
  // The colour's bytes: red 0, green 1, blue 2, and 3 unused (zero in every surface pixel).
  unsigned char source[4] = {3, 3, 3, 3};
  source[redShift_ / 8] = 0;
  source[greenShift_ / 8] = 1;
  source[blueShift_ / 8] = 2;
  for (int i = 0; i < 16; ++i)
    byteOrder_[i] = static_cast<unsigned char>(i / 4 * 4 + source[i % 4]);
}

TPixelFormat::TChannelTable TPixelFormat::ChannelTable(unsigned long mask) {
  TChannelTable table{};
  const int width = Width(mask);
  // A channel wider than 32 bits cannot be a pixel of ours; such a mask stays black.
  if (width == 0 || width > 32) return table;
  const std::uint64_t top = (std::uint64_t{1} << width) - 1;
  for (std::uint64_t value = 0; value < 256; ++value) {
    // Rounded to the nearest step of the channel's width.
    const std::uint64_t scaled = (value * top + 127) / 255;
    table[value] = static_cast<std::uint32_t>(scaled << Shift(mask));
  }
  return table;
}
