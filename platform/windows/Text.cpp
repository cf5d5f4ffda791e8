// Conversions between Windows-1252 and UTF-16 through the code page's own table.
#include "Text.h"

#include "platform/raster/Cp1252.h"

std::wstring WideFromCp1252(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  // Every character of the code page lies in the Basic Multilingual Plane: one unit each.
  for (const char c : text)
    wide += static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return wide;
}

int CharacterOfUnit(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDFFF) return -1;
  return UnicodeToCp1252(static_cast<char32_t>(unit));
}
