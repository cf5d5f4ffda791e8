// UTF-8 decoding and encoding, and the choice between UTF-8 and Windows-1252 for a text.
#include "TextEncoding.h"

#include <cstddef>
#include <optional>

#include "Cp1252.h"

namespace {
// The code point of the sequence at `at`, moving `at` past it; nullopt for one that is not
// strict UTF-8.
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& at) {
  // Plain char may be signed, and a byte such as 0xC3 would then compare as negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t codePoint = 0;
  char32_t least = 0;
  // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so two-byte leads start at 0xC2; a
  // stray continuation byte falls through to the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, codePoint = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, codePoint = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, codePoint = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // Tested before any continuation byte is read, so the loop stays within the text.
  if (text.size() - at < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: 0xC3 0xA4 starts as 3 and becomes (3 << 6) | 0x24 =
    // 0xE4.
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  // The lead alone doesn't rule out overlong forms: 0xE0 0x80 0x80 decodes to 0, below the least
  // value of 0x800.
  if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return std::nullopt;
  at += length;
  return codePoint;
}
}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // ASCII, most of every text, needs no decoding.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
    } else if (!DecodeOne(text, at)) {
      return false;
    }
  }
  return true;
}

char32_t NextUtf8(std::string_view text, std::size_t& at) {
  // A malformed sequence gives 0 and leaves at where it was, so a loop over text that IsUtf8
  // rejects would not advance.
  return DecodeOne(text, at).value_or(0);
}

std::u32string TextCodePoints(std::string_view text) {
  std::u32string codePoints;
  // Each character takes at least one byte in either reading, so the byte count is room enough.
  codePoints.reserve(text.size());
  if (IsUtf8(text)) {
    for (std::size_t at = 0; at < text.size();) codePoints += NextUtf8(text, at);
  } else {
    // One malformed sequence switches the whole text to this reading; the two are not mixed.
    for (const char c : text) codePoints += Cp1252ToUnicode(static_cast<unsigned char>(c));
  }
  return codePoints;
}

std::string TextAsUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  std::string utf8;
  utf8.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(utf8, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return utf8;
}

// Picks the length by range, then puts six bits in each byte after the lead: U+20AC becomes 0xE2
// 0x82 0xAC. The value is not checked, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t codePoint) {
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}
