// Reading a number typed by the user: the form is checked here, the value is computed by the
// C library, in the form of whatever locale the program runs in.
#include "NumberText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ';
}

}  // namespace

std::optional<double> NumberFromText(std::string_view text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;

  // The form, copied as strtod reads it: no sign, the C locale's decimal point as the separator.
  const char point = *std::localeconv()->decimal_point;
  std::string plain;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool separator = false, digits = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = true;
      plain += c;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
      plain += point;
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    const std::size_t first = i;
    for (; i < end && IsDigit(text[i]); ++i) plain += text[i];
    if (i == first) return std::nullopt;
  }
  if (i != end) return std::nullopt;

  char* rest = nullptr;
  const double value = std::strtod(plain.c_str(), &rest);
  if (rest != plain.c_str() + plain.size()) return std::nullopt;
  // Too large is no number; too small gives the nearest, a tiny one or zero.
  if (std::isinf(value)) return std::nullopt;
  return negative ? -value : value;
}
