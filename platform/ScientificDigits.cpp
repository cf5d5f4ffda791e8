// The scientific digits by std::to_chars, which never looks at a locale.
#include "ScientificDigits.h"

#include <charconv>

std::string ScientificDigits(long double magnitude, int decimals) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, decimals);
  return std::string(buffer, written.ptr);
}
