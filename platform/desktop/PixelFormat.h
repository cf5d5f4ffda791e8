// How a TrueColor visual keeps a colour in a pixel, for any depth and channel masks: each 8-bit
// channel of a TColor is scaled exactly to its mask's width (0 stays 0, 255 becomes all ones) and
// placed at the mask's position.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Types.h"

class TPixelFormat {
 public:
  TPixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

  std::uint32_t PixelOf(TColor color) const {
    return red_[color & 0xFF] | green_[color >> 8 & 0xFF] | blue_[color >> 16 & 0xFF];
  }
  // Every channel 8 bits wide: a pixel is the colour's bytes moved to these shifts.
  bool ByteChannels() const { return byteChannels_; }
  int RedShift() const { return redShift_; }
  int GreenShift() const { return greenShift_; }
  int BlueShift() const { return blueShift_; }
  // ... at whole bytes of a little-endian word: then four pixels are four colours' bytes in the
  // order ByteOrder gives (byte k of a pixel is byte ByteOrder()[k] of the colour, those beyond
  // the channels taking the colour's unused top byte).
  typedef unsigned char TByteOrder __attribute__((vector_size(16), aligned(4), may_alias));
  bool WholeBytes() const { return wholeBytes_; }
  const TByteOrder& ByteOrder() const { return byteOrder_; }

 private:
  using TChannelTable = std::array<std::uint32_t, 256>;
  static TChannelTable ChannelTable(unsigned long mask);

  TChannelTable red_, green_, blue_;
  bool byteChannels_;
  int redShift_, greenShift_, blueShift_;
  bool wholeBytes_;
  TByteOrder byteOrder_;
};
