// PNG files read without a library, for Windows, which has none: the kit's own PNGs, whose image
// data is in stored (uncompressed) deflate blocks, 8-bit RGB, each row unfiltered; other PNGs are
// refused with the reason. The kit's own decoder is to take this file's place.
#include <cstdint>
#include <fstream>
#include <iterator>

#include "tools/check/Picture.h"

namespace {
// The first byte is the most significant: 0, 0, 1, 2 give 258. The cast keeps bytes from 0x80 up
// from being sign-extended. The caller makes sure that four bytes are there.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The data of stored deflate blocks after the zlib header; empty with a reason otherwise.
std::string StoredData(const std::string& z, std::string& error) {
  std::string data;
  // Skips the two bytes of the zlib header. Each block then starts with five bytes: the flags, the
  // length and the length's complement.
  std::size_t at = 2;
  for (bool last = false; !last;) {
    if (z.size() < 2 || at + 5 > z.size()) {
      error = "the image data ends early";
      return {};
    }
    const auto header = static_cast<std::uint8_t>(z[at]);
    // Bits 1 and 2 hold the block type, 0 for stored; bit 0 marks the last block.
    if ((header >> 1 & 3) != 0) {
      error = "compressed image data: this build reads only the kit's own PNG files";
      return {};
    }
    last = header & 1;
    // The length has its low byte first: 0x34, 0x12 mean 0x1234. It cannot exceed 65535, so larger
    // images span several blocks.
    const std::size_t length =
        static_cast<std::uint8_t>(z[at + 1]) | static_cast<std::uint8_t>(z[at + 2]) << 8;
    at += 5;
    if (at + length > z.size()) {
      error = "the image data ends early";
      return {};
    }
    data.append(z, at, length);
    at += length;
  }
  return data;
}
}  // namespace

std::string ReadPicture(const std::string& path, TPicture& picture) {
  picture = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot be opened";
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) return "not a PNG file";
  std::string z;
  std::int32_t width = 0, height = 0;
  // A chunk takes 12 bytes besides its data: length, type and checksum.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    // The loop's condition keeps this subtraction from wrapping, and the check keeps the next
    // position within the file.
    if (length > bytes.size() - at - 12) return "a chunk runs past the end of the file";
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "IHDR") {
      if (length < 13) return "a short header";
      width = static_cast<std::int32_t>(BigEndian(bytes, at + 8));
      height = static_cast<std::int32_t>(BigEndian(bytes, at + 12));
      // The string's length is given because it contains zero bytes, which would otherwise end it
      // early.
      if (bytes.compare(at + 16, 5, std::string("\x08\x02\x00\x00\x00", 5)) != 0)
        return "not 8-bit RGB without interlacing: this build reads only the kit's own PNG files";
    }
    // The chunks are pieces of one zlib stream and are joined first, as a block may cross from one
    // to the next.
    if (type == "IDAT") z.append(bytes, at + 8, length);
    at += 12 + length;
  }
  // Also catches a file without a header chunk, where both are still 0.
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return "no usable header";
  std::string error;
  const std::string raw = StoredData(z, error);
  if (!error.empty()) return error;
  // Each row has a filter byte before its pixels: a width of 2 makes 7 bytes.
  const std::size_t row = static_cast<std::size_t>(width) * 3 + 1;
  // With the exact size established, the loops below cannot read past the data.
  if (raw.size() != row * static_cast<std::size_t>(height))
    return "the image data has another size";
  picture.Width = width;
  picture.Height = height;
  picture.Pixels.reserve(static_cast<std::size_t>(width) * height);
  for (std::int32_t y = 0; y < height; ++y) {
    const char* line = raw.data() + static_cast<std::size_t>(y) * row;
    if (line[0] != 0) {
      // Rows before this one may already have been added, so they are dropped again.
      picture = {};
      return "filtered rows: this build reads only the kit's own PNG files";
    }
    for (std::int32_t x = 0; x < width; ++x) {
      const auto* pixel = reinterpret_cast<const std::uint8_t*>(line + 1 + x * 3);
      picture.Pixels.push_back(pixel[0] | pixel[1] << 8 | pixel[2] << 16);
    }
  }
  return {};
}
