// The user's number format on Windows: the decimal separator of the user's regional settings.
#include <windows.h>

#include "platform/SysUtils.h"
#include "platform/raster/Cp1252.h"

TFormatSettings UserFormatSettings() {
  TFormatSettings settings;
  wchar_t separator[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  // The length counts the terminating zero. Texts are 8-bit: a separator of several characters,
  // or one the code page lacks, cannot be written, so the point stands.
  if (length != 2) return settings;
  const int byte = UnicodeToCp1252(separator[0]);
  if (byte > 0) settings.DecimalSeparator = static_cast<char>(byte);
  return settings;
}
