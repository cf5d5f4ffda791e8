// CRC-32 through a table of the 256 byte values; Adler-32 in runs short enough not to overflow.
#include "Checksums.h"

#include <algorithm>
#include <array>

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t Modulus = 65521;
  // 5552 bytes are the most that can be summed before the 32-bit sums must be reduced.
  constexpr std::size_t Run = 5552;
  std::uint32_t a = 1, b = 0;
  for (std::size_t start = 0; start < size; start += Run) {
    const std::size_t end = std::min(size, start + Run);
    for (std::size_t i = start; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= Modulus;
    b %= Modulus;
  }
  return b << 16 | a;
}
