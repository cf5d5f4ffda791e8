// The scientific digits in the browser's build, whose C++ library has no floating-point
// std::to_chars. printf's %e is the same format; a page's C library never leaves the "C" locale.
#include <cstdio>

#include "platform/ScientificDigits.h"

std::string ScientificDigits(long double magnitude, int decimals) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, magnitude);
  return std::string(buffer, static_cast<std::size_t>(length));
}
