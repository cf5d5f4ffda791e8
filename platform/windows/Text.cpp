// Conversions between the platform's strings and UTF-16, Windows-1252 through the code page's
// own table.
#include "Text.h"

#include "platform/raster/Cp1252.h"
#include "platform/raster/TextEncoding.h"

std::wstring WideFromText(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char32_t codePoint : TextCodePoints(text)) {
    if (codePoint < 0x10000) {
      wide += static_cast<wchar_t>(codePoint);
    } else {
      wide += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
  }
  return wide;
}

int CharacterOfUnit(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return -1;
  return UnicodeToCp1252(static_cast<char32_t>(unit));
}
