// The BMP decoder: the Windows bitmap's file and info headers (40, 52, 56, 108 or 124 bytes),
// 8 bits with a palette, 24 bits, 32 bits plain or with bit fields (alpha where a mask gives
// one), rows bottom-up or top-down, each padded to four bytes. No compression.
#include <algorithm>
#include <bit>

#include "ImageDecode.h"

namespace {
// Turns a BMP file's bytes into rows from the top, with red in the lowest byte of a pixel.
// DecodeBmp tests the signature and hands over to Decode, which checks the headers, the size, the
// masks or palette and the room for the rows before it allocates the picture, then converts pixel
// by pixel. TChannel serves the 32-bit pixels, one for each colour and one for alpha. A refusal is
// thrown as TBmpError; DecodeBmp catches it, empties the image and returns the reason.
struct TBmpError {
  std::string Reason;
};

std::uint32_t Little32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}
std::uint32_t Little16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

// One channel of a bit-field pixel: where its mask lies, spread to 0 to 255.
class TChannel {
 public:
  explicit TChannel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> shift_ : 0) {
    // A single run of bits shifted down is one less than a power of two: 0xF800 gives 31, and 32 &
    // 31 is 0. A mask with a gap, such as 0x0F0F, leaves 0x0F10 & 0x0F0F = 0x0F00 and is refused.
    if (mask != 0 && ((max_ + 1) & max_) != 0)
      throw TBmpError{"a bit field of the file is not one run of bits"};
  }
  bool Present() const { return mask_ != 0; }
  // A channel without a mask is dark.
  std::uint32_t Of(std::uint32_t pixel) const {
    if (mask_ == 0) return 0;
    // Half of max_ is added to round to the nearest: with five bits, 16 gives (4080 + 15) / 31 =
    // 132. A wide mask times 255 would overflow 32 bits, hence the 64-bit product.
    return static_cast<std::uint32_t>((std::uint64_t{(pixel & mask_) >> shift_} * 255 + max_ / 2) /
                                      max_);
  }

 private:
  std::uint32_t mask_;
  int shift_;
  std::uint32_t max_;
};

constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

void Decode(std::span<const std::uint8_t> bytes, TDecodedImage& image) {
  const std::uint8_t* file = bytes.data();
  // These 54 bytes hold the file header and the shortest info header, so the fixed offsets read
  // below, up to byte 49, lie inside the file.
  if (bytes.size() < 14 + 40) throw TBmpError{"the file ends early (it is cut off)"};
  const std::uint32_t dataOffset = Little32(file + 10);
  const std::uint32_t headerSize = Little32(file + 14);
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124) {
    throw TBmpError{"the file's kind of BMP header (" + std::to_string(headerSize) +
                    " bytes) is not read"};
  }
  if (bytes.size() < 14 + std::size_t{headerSize})
    throw TBmpError{"the file ends early (it is cut off)"};
  const std::int64_t width = static_cast<std::int32_t>(Little32(file + 18));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Little32(file + 22));
  const bool topDown = rawHeight < 0;
  // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32.
  const std::int64_t height = topDown ? -rawHeight : rawHeight;
  const std::uint32_t bits = Little16(file + 28);
  const std::uint32_t compression = Little32(file + 30);
  if (Little16(file + 26) != 1) throw TBmpError{"the BMP header is damaged"};
  std::string tooLarge = CheckImageSize(width, height);
  if (!tooLarge.empty()) throw TBmpError{tooLarge};
  if (bits != 8 && bits != 24 && bits != 32) {
    throw TBmpError{"BMP pictures of " + std::to_string(bits) +
                    " bits per pixel are not read (only 8, 24 and 32)"};
  }
  const bool fields = compression == kBitFields || compression == kAlphaBitFields;
  if (!(compression == kRgb || (fields && bits == 32))) {
    throw TBmpError{"compressed BMP pictures are not read"};
  }

  // Bit fields follow the 40 bytes of the plain header, inside a longer one or after it.
  std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
  std::size_t tableOffset = 14 + std::size_t{headerSize};
  if (fields) {
    const std::size_t count = headerSize >= 56 || compression == kAlphaBitFields ? 4 : 3;
    // With compression 6 and a 40-byte header the four masks end at 54 + 16 = 70, past the
    // header's own end at 54; with a 56-byte header both ends are 70.
    tableOffset = std::max(tableOffset, 54 + 4 * count);
    if (bytes.size() < tableOffset) throw TBmpError{"the file ends early (it is cut off)"};
    for (std::size_t i = 0; i < count; ++i) masks[i] = Little32(file + 54 + 4 * i);
  }
  // For plain 32-bit pixels the alpha mask is still 0, so their top byte is ignored and they come
  // out opaque.
  const TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

  std::vector<std::uint32_t> palette;
  if (bits == 8) {
    const std::uint32_t used = Little32(file + 46);
    const std::uint32_t count = used == 0 ? 256 : used;
    if (count > 256) throw TBmpError{"the palette of the file is damaged"};
    if (bytes.size() < tableOffset + 4 * std::size_t{count}) {
      throw TBmpError{"the file ends early (it is cut off)"};
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = file + tableOffset + 4 * i;
      palette.push_back(0xFF000000u | std::uint32_t{entry[0]} << 16 | std::uint32_t{entry[1]} << 8 |
                        entry[2]);
    }
  }

  // Rounded up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 = 3
  // words, or 12 bytes.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // Dividing avoids a product that could overflow, and rowBytes is at least 4 because the width is
  // known to be positive. The loops below rely on this test to stay inside the file.
  if (dataOffset > bytes.size() ||
      (bytes.size() - dataOffset) / rowBytes < static_cast<std::uint64_t>(height)) {
    throw TBmpError{"the file ends early (it is cut off)"};
  }
  image.Pixels.assign(static_cast<std::size_t>(width * height), 0);
  image.Width = static_cast<std::int32_t>(width);
  image.Height = static_cast<std::int32_t>(height);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = file + dataOffset + (topDown ? y : height - 1 - y) * rowBytes;
    std::uint32_t* out = image.Pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      if (bits == 8) {
        if (row[x] >= palette.size()) {
          throw TBmpError{"a pixel names colour " + std::to_string(row[x]) +
                          " of a palette that has only " + std::to_string(palette.size())};
        }
        out[x] = palette[row[x]];
      } else if (bits == 24) {
        const std::uint8_t* p = row + 3 * x;
        // The file stores blue, green, red; blue goes to bits 16 to 23 and red to the lowest byte.
        out[x] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      } else {
        const std::uint32_t p = Little32(row + 4 * x);
        const std::uint32_t a = alpha.Present() ? alpha.Of(p) : 255;
        out[x] = a << 24 | blue.Of(p) << 16 | green.Of(p) << 8 | red.Of(p);
      }
    }
  }
}
}  // namespace

std::string DecodeBmp(std::span<const std::uint8_t> bytes, TDecodedImage& image) {
  image = {};
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
    return "the file is not a BMP picture";
  try {
    Decode(bytes, image);
  } catch (const TBmpError& error) {
    image = {};
    return error.Reason;
  }
  return "";
}
