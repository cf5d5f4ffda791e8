// Reading a number typed by the user: the form is checked here, the value is computed by the
// standard library in the C locale's form.
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
  return c == ' ';
}

}  // namespace

std::optional<double> NumberFromText(std::string_view text, char decimalSeparator) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;

  // The form, copied as from_chars reads it: no plus sign, a point as the separator.
  std::string plain;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Where the first significant digit stands, as a power of ten, to tell overflow from underflow.
  long magnitude = 0;
  bool significant = false, separator = false, digits = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = true;
      if (c != '0') significant = true;
      if (significant && !separator) ++magnitude;
      if (!significant && separator) --magnitude;
      plain += c;
    } else if ((c == decimalSeparator || c == '.') && !separator) {
      separator = true;
      plain += '.';
    } else {
      break;
    }
  }
  if (!digits) return std::nullopt;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    long exponent = 0;
    const bool exponentNegative = plain.back() == '-';
    const std::size_t first = i;
    for (; i < end && IsDigit(text[i]); ++i) {
      plain += text[i];
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000L);
    }
    if (i == first) return std::nullopt;
    magnitude += exponentNegative ? -exponent : exponent;
  }
  if (i != end) return std::nullopt;

  double value = 0;
  const auto [rest, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (rest != plain.data() + plain.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return std::nullopt;
    value = 0;
  } else if (error != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}
