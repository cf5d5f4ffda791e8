// PNG files: the platform's encoder, then the atomic file.
#include "PngFile.h"

#include "platform/AtomicFile.h"
#include "platform/PngEncode.h"

std::string WritePngFile(const TSurface& surface, const std::string& path) {
  std::vector<std::uint8_t> png;
  std::string error = EncodePng(surface, png);
  if (error.empty()) error = WriteFileAtomically(path, png.data(), png.size());
  return error;
}
