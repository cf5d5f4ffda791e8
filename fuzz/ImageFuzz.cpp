// Fuzz target for the picture decoders: the input is a file's bytes, PNG or BMP by its
// signature; a PNG is decoded as it is and once more with its chunks' CRCs made right. For every
// input:
//  - the decoder returns a reason and no pixels, or no reason and exactly width x height pixels
//    within the bound;
//  - a decoded picture drawn in toggle mode twice, at an offset the input's length chooses, gives
//    every pixel of the surface back, and drawn in copy mode it touches only its own rectangle.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/image/Checksums.h"
#include "platform/image/ImageDecode.h"
#include "platform/raster/Picture.h"

namespace {
// The input with every whole chunk's CRC made right, so that mutations of a PNG's header and
// data reach the decoder behind the checksum.
std::vector<std::uint8_t> WithChunkCrcs(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  for (std::size_t pos = 8; size >= 12 && pos <= size - 12;) {
    const std::uint32_t length = std::uint32_t{bytes[pos]} << 24 |
                                 std::uint32_t{bytes[pos + 1]} << 16 |
                                 std::uint32_t{bytes[pos + 2]} << 8 | bytes[pos + 3];
    if (length > size - pos - 12) break;
    const std::uint32_t crc = Crc32(&bytes[pos + 4], length + 4);
    for (int i = 0; i < 4; ++i)
      bytes[pos + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + std::size_t{length};
  }
  return bytes;
}

void Check(std::span<const std::uint8_t> file, std::size_t size) {
  TDecodedImage image;
  const std::string reason = DecodeImage(file, image);
  if (!reason.empty()) {
    if (!image.Pixels.empty() || image.Width != 0 || image.Height != 0) std::abort();
    return;
  }
  if (image.Width <= 0 || image.Height <= 0 || image.Width > kMaxImageSide ||
      image.Height > kMaxImageSide ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height) {
    std::abort();
  }
  TSurface surface(24, 16, 0x123456);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x)
      surface.Row(y)[x] = (x * 37 + y * 101) * 0x010203u & 0xFFFFFF;
  }
  const TSurface before = surface;
  const std::int64_t left = static_cast<std::int64_t>(size % 13) - 6,
                     top = static_cast<std::int64_t>(size % 7) - 3;
  for (int i = 0; i < 2; ++i) {
    DrawPicture(surface, left, top, image.Width, image.Height, image.Pixels.data(),
                TPictureMode::Toggle, 0);
  }
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != before.Pixel(x, y)) std::abort();
    }
  }
  DrawPicture(surface, left, top, image.Width, image.Height, image.Pixels.data(),
              TPictureMode::Copy, 0);
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      const bool inside = x >= left && y >= top && x < left + image.Width && y < top + image.Height;
      if (!inside && surface.Pixel(x, y) != before.Pixel(x, y)) std::abort();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(std::span<const std::uint8_t>(data, size), size);
  if (size >= 8 && data[0] == 0x89) Check(WithChunkCrcs(data, size), size);
  return 0;
}
