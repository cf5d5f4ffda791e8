// The kit's own decoders of picture files, PNG and BMP: bytes in, pixels out, the same on every
// system. Portable, no window system, no library; hostile files are refused with a reason,
// never followed into a large allocation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TDecodedImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // Row by row from the top, each 0xAABBGGRR: red in the lowest byte as in TColor, alpha in the
  // highest (255 opaque, 0 transparent). In memory on a little-endian machine: R, G, B, A.
  std::vector<std::uint32_t> Pixels;
};

// The largest pictures decoded: at most this many pixels each way, and in all.
constexpr std::int64_t kMaxImageSide = 16384;
constexpr std::int64_t kMaxImagePixels = 64 * 1024 * 1024;

// Decodes a PNG or BMP file's bytes, told apart by their signature. Empty on success, otherwise
// the reason in words ("the file ends early", "the image is 20000 x 20000 pixels, ..."), and the
// image left empty.
std::string DecodeImage(std::span<const std::uint8_t> bytes, TDecodedImage& image);

// Each format by itself, for callers that know which they have.
std::string DecodePng(std::span<const std::uint8_t> bytes, TDecodedImage& image);
std::string DecodeBmp(std::span<const std::uint8_t> bytes, TDecodedImage& image);

// Empty when a picture of this size may be decoded, otherwise the reason; shared by the decoders
// so that every format has the same bound.
std::string CheckImageSize(std::int64_t width, std::int64_t height);
