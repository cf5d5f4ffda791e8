// Escaping for messages: a UTF-8 decoder that accepts only shortest forms of scalar values.
#include "EscapedText.h"

namespace {

// The length of the valid UTF-8 character at the front of text, or 0 when its first byte is
// no valid start.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  // C1 control characters, U+0080 to U+009F.
  if (lead == 0xC2 && byte(1) <= 0x9F) return 0;
  // The bidirectional controls, which would turn the rest of a terminal's line around: U+061C,
  // U+200E and U+200F, U+202A to U+202E, U+2066 to U+2069.
  if (lead == 0xD8 && byte(1) == 0x9C) return 0;
  if (lead == 0xE2 && byte(1) == 0x80 &&
      (byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE)))
    return 0;
  if (lead == 0xE2 && byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9) return 0;
  return length;
}

}  // namespace

bool AppendEscaped(std::string& out, std::string_view text, char quote, std::size_t maxBytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = CharacterLength(text.substr(at));
    const bool plain = length > 1 || (length == 1 && byte >= 0x20 && byte != 0x7F && byte != '\\' &&
                                      byte != static_cast<unsigned char>(quote));
    const std::size_t taken = plain ? length : 1;
    if (at + taken > maxBytes) return false;
    if (plain) {
      out.append(text.substr(at, length));
    } else {
      out += "\\x";
      out += Hex[byte >> 4];
      out += Hex[byte & 15];
    }
    at += taken;
  }
  return true;
}

std::string Escaped(std::string_view text) {
  std::string shown;
  AppendEscaped(shown, text, '\0');
  return shown;
}
