// PNG chunks and scanlines, with the CRC-32 that each chunk carries.
#include "PngChunks.h"

#include "platform/image/Checksums.h"

void PutPngSignature(std::vector<std::uint8_t>& out) {
  constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.insert(out.end(), std::begin(Signature), std::end(Signature));
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // The top byte goes first whatever the machine's own byte order: 0x00000102 is appended as 00 00
  // 01 02.
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, without the type or the CRC, so an empty chunk such as IEND
  // stores 0.
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // Kept as an index because the inserts below may reallocate the vector; out may already hold
  // earlier chunks, which the CRC must leave out.
  const std::size_t typeAt = out.size();
  // Four letters only: the fifth element of the array is the literal's terminating zero.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

void PutRgbHeader(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height) {
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits per sample, colour type 2 (RGB), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(out, "IHDR", header);
}

std::vector<std::uint8_t> Scanlines(const TSurface& surface, const TRect& rect) {
  std::vector<std::uint8_t> raw;
  const std::size_t width = static_cast<std::size_t>(rect.Right - rect.Left);
  // Three bytes per pixel and one filter byte per row: a 2 by 2 rectangle takes (2 * 3 + 1) * 2 =
  // 14 bytes.
  raw.reserve((width * 3 + 1) * static_cast<std::size_t>(rect.Bottom - rect.Top));
  for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
    raw.push_back(0);
    const TColor* row = surface.Row(y);
    for (std::int32_t x = rect.Left; x < rect.Right; ++x) {
      // Red lies in the colour's lowest byte, so 0x00030201 gives 1, 2, 3.
      raw.push_back(static_cast<std::uint8_t>(row[x]));
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
    }
  }
  return raw;
}
