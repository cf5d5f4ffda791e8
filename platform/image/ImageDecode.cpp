// Which decoder a file's bytes go to, and the size bound every decoder applies.
#include "ImageDecode.h"

#include <algorithm>

// Picks the decoder by a file's first bytes, the eight of the PNG signature or the letters BM, and
// holds the one size limit that both decoders apply before they allocate pixels.
std::string CheckImageSize(std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0) return "the image has no pixels";
  // The sides are tested first, so the product is formed only for sides of at most 16384 and
  // cannot overflow.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    return "the image is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(kMaxImageSide) + " pixels each way and " +
           std::to_string(kMaxImagePixels / (1024 * 1024)) + " Mpixel in all that are read";
  }
  return "";
}

std::string DecodeImage(std::span<const std::uint8_t> bytes, TDecodedImage& image) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  image = {};
  if (bytes.size() >= sizeof kPng && std::equal(kPng, kPng + sizeof kPng, bytes.begin())) {
    return DecodePng(bytes, image);
  }
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, image);
  return bytes.empty() ? "the file is empty" : "the file is neither a PNG nor a BMP picture";
}
