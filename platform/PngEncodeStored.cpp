// PNG encoding without a library, for systems that have none: the image data in stored
// (uncompressed) deflate blocks, with the CRC-32 of each chunk and the Adler-32 of the data.
// The files are larger than compressed ones, and exactly as valid.
#include <array>

#include "platform/PngEncode.h"
#include "platform/image/Checksums.h"

namespace {
constexpr std::size_t MaxStoredBlock = 65535;

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// Each row after its filter byte (0: none), red, green, blue.
std::vector<std::uint8_t> Scanlines(const TSurface& surface) {
  std::vector<std::uint8_t> raw;
  raw.reserve((static_cast<std::size_t>(surface.Width()) * 3 + 1) * surface.Height());
  for (std::int32_t y = 0; y < surface.Height(); ++y) {
    raw.push_back(0);
    const TColor* row = surface.Row(y);
    for (std::int32_t x = 0; x < surface.Width(); ++x) {
      raw.push_back(static_cast<std::uint8_t>(row[x]));
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
    }
  }
  return raw;
}

// A zlib stream of stored blocks: the header (deflate, 32 KiB window, no dictionary, check bits
// making it a multiple of 31), the blocks, the Adler-32 of the data.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z{0x78, 0x01};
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
  return z;
}
}  // namespace

std::string EncodePng(const TSurface& surface, std::vector<std::uint8_t>& png) {
  png.clear();
  if (surface.Width() == 0 || surface.Height() == 0) return "the window has no pixels";
  constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.assign(std::begin(Signature), std::end(Signature));
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(surface.Width()));
  PutBigEndian(header, static_cast<std::uint32_t>(surface.Height()));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(Scanlines(surface)));
  PutChunk(png, "IEND", {});
  return {};
}
