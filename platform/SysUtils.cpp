// The run-time library: bell, halt, number formatting.
#include "SysUtils.h"

#include <cstdlib>

#include "Backend.h"

TFormatSettings FormatSettings;

void Beep() { CurrentBackend().Beep(); }

void Halt() {
  if (HasBackend()) CurrentBackend().Ending();
  std::exit(0);
}

std::string FloatToStr(long double value) {
  // Filled in with the pens.
  return std::to_string(static_cast<double>(value));
}
