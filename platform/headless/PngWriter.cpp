// PNG output: the platform's encoder, then the bytes into the file.
#include "PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/PngEncoding.h"

// Encodes the surface in memory before it opens the file, so an encoding failure leaves an
// existing file alone.
bool WritePng(const TSurface& surface, const std::string& path, std::string& error) {
  if (surface.Width() == 0 || surface.Height() == 0) {
    error = "the window has no pixels";
    return false;
  }
  std::vector<std::uint8_t> png;
  error = EncodePng(surface, png);
  if (!error.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  if (!written) error = std::strerror(errno);
  // Closing flushes buffered bytes, so a full disk may show only here. The file is closed after a
  // failed write too, whose message is kept.
  const bool closed = std::fclose(file) == 0;
  if (written && !closed) error = std::strerror(errno);
  return written && closed;
}
