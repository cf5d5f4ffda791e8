// PNG encoding without a library, for systems that have none: the image data in stored
// (uncompressed) deflate blocks, with the CRC-32 of each chunk and the Adler-32 of the data.
// The files are larger than compressed ones, and exactly as valid.
#include <algorithm>

#include "platform/PngChunks.h"
#include "platform/PngEncode.h"
#include "platform/image/Checksums.h"

namespace {
constexpr std::size_t MaxStoredBlock = 65535;

}  // namespace

// A zlib stream of stored blocks: the header (deflate, 32 KiB window, no dictionary, check bits
// making it a multiple of 31), the blocks, the Adler-32 of the data.
std::string CompressZlib(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& z) {
  z = {0x78, 0x01};
  z.reserve(raw.size() + raw.size() / MaxStoredBlock * 5 + 16);
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(MaxStoredBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(length));
    z.push_back(static_cast<std::uint8_t>(length >> 8));
    z.push_back(static_cast<std::uint8_t>(~length));
    z.push_back(static_cast<std::uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  PutBigEndian(z, Adler32(raw.data(), raw.size()));
  return {};
}

std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png) {
  png.clear();
  if (surface.Width() == 0 || surface.Height() == 0) return "the window has no pixels";
  std::vector<std::uint8_t> z;
  CompressZlib(Scanlines(surface, surface.Bounds()), z);
  PutPngSignature(png);
  PutRgbHeader(png, surface.Width(), surface.Height());
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return {};
}
