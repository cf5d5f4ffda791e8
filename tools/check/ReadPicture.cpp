// PNG files read through the kit's own decoder, the same on every system: any colour type and
// depth, as the colours of its pixels (transparency is not looked at: the kit's pictures have
// none).
#include <cstdint>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/image/ImageDecode.h"
#include "tools/check/Picture.h"

std::string ReadPicture(const std::string& path, TPicture& picture) {
  picture = {};
  std::vector<std::uint8_t> bytes;
  std::string error = ReadFileBytes(path, bytes);
  TDecodedImage image;
  if (error.empty()) error = DecodePng(bytes, image);
  if (!error.empty()) return error;
  picture.Width = image.Width;
  picture.Height = image.Height;
  picture.Pixels.reserve(image.Pixels.size());
  for (const std::uint32_t pixel : image.Pixels) picture.Pixels.push_back(pixel & 0xFFFFFF);
  return {};
}
