// The user's number format on POSIX systems: the decimal separator of the environment's
// LC_NUMERIC, read through a locale object of its own.
#include <langinfo.h>
#include <locale.h>

#include "platform/SysUtils.h"

TFormatSettings UserFormatSettings() {
  TFormatSettings settings;
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!locale) return settings;  // the environment names a locale that is not installed
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  // Texts are 8-bit: a separator of several bytes cannot be written, so the point stands.
  if (radix && radix[0] != '\0' && radix[1] == '\0') settings.DecimalSeparator = radix[0];
  freelocale(locale);
  return settings;
}
