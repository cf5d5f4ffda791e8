// PNG files in a web page: the page's files live in the browser's memory only and are gone with
// the page, so writing a picture there would seem to work and leave the user nothing. It fails
// with the reason instead.
#include "platform/PngEncode.h"

std::string EncodePng(const TSurface&, std::vector<std::uint8_t>& png) {
  png.clear();
  return "a web page cannot save files";
}

std::string CompressZlib(const std::vector<std::uint8_t>&, std::vector<std::uint8_t>& z) {
  z.clear();
  return "a web page cannot save files";
}
