// The run-time library: bell, halt, number formatting.
#include "SysUtils.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "Backend.h"
#include "Classes.h"
#include "ScientificDigits.h"

TFormatSettings FormatSettings = UserFormatSettings();

void Beep() {
  if (HaltUnwinding()) return;
  CurrentBackend().Beep();
}

void StartTone(std::int32_t frequency, std::int32_t milliseconds) {
  CurrentBackend().StartTone(frequency, milliseconds);
}

void EndTone(bool cutShort) {
  CurrentBackend().EndTone(cutShort);
}

std::uint32_t StartingRandomSeed() {
  return CurrentBackend().StartingRandomSeed();
}

std::int64_t MillisecondsSinceStart() {
  return CurrentBackend().Milliseconds();
}

void SleepUntilInput(std::int64_t milliseconds) {
  CurrentBackend().WaitForInput(milliseconds);
}

namespace {
// How many RunCatchingHalt calls are running, innermost last.
int haltCatchers = 0;
bool halted = false;
// A Halt met in a release waits for the next call of HaltUnwinding after it.
bool haltPutOff = false;
// The process is exiting: static objects are being destroyed, and exit must not run again.
bool exiting = false;

[[noreturn]] void EndAtOnce() {
  EndBackend();
  if (exiting) std::_Exit(0);
  std::exit(0);
}
}  // namespace

void Halt() {
  const bool canUnwind = !halted && haltCatchers > 0 && std::uncaught_exceptions() == 0;
  halted = true;
  if (!canUnwind) EndAtOnce();
  std::atexit([] { exiting = true; });
  // The unwinding can still meet a frame it may not leave (a destructor that pumps, called from
  // a standard container's): the run then ends at once, as without a catcher, never by abort.
  std::set_terminate(EndAtOnce);
  throw THaltUnwinding{};
}

void RunCatchingHalt(void (*entry)()) {
  struct TCatcher {
    TCatcher() { ++haltCatchers; }
    ~TCatcher() { --haltCatchers; }
  } catcher;
  try {
    entry();
  } catch (const THaltUnwinding&) {
  }
}

void PutOffHalt() {
  haltPutOff = true;
}

bool HaltUnwinding() {
  // An exception on its way to the runner unwinds the program as quietly as a Halt.
  if (!halted) return haltCatchers > 0 && std::uncaught_exceptions() > 0;
  if (std::uncaught_exceptions() > 0) return true;
  if (haltPutOff) {
    if (ReleasesRunning > 0) return true;
    haltPutOff = false;
    throw THaltUnwinding{};
  }
  EndAtOnce();
}

namespace {
constexpr int SignificantDigits = 15;
// Fixed notation for decimal exponents from here up to, not including, the upper bound.
constexpr int LowestFixedExponent = -4;
constexpr int FixedExponentBound = 15;
}  // namespace

std::string FloatToStr(long double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  // d.dddddddddddddde[+-]x: the magnitude rounded to 15 significant digits, locale-free.
  const std::string scientific = ScientificDigits(std::fabs(value), SignificantDigits - 1);
  const std::string_view text(scientific);
  const std::size_t e = text.find('e');
  std::string digits(text.substr(0, e));
  digits.erase(1, 1);  // the point after the first digit
  digits.erase(digits.find_last_not_of('0') + 1);
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  const char separator = FormatSettings.DecimalSeparator;
  std::string result = value < 0 ? "-" : "";
  if (exponent >= LowestFixedExponent && exponent < FixedExponentBound) {
    if (exponent < 0) {
      result += '0';
      result += separator;
      result.append(static_cast<std::size_t>(-exponent - 1), '0');
      result += digits;
    } else {
      const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() < whole) digits.append(whole - digits.size(), '0');
      result += digits.substr(0, whole);
      if (digits.size() > whole) {
        result += separator;
        result += digits.substr(whole);
      }
    }
  } else {
    result += digits[0];
    if (digits.size() > 1) {
      result += separator;
      result += digits.substr(1);
    }
    result += 'E';
    result += std::to_string(exponent);
  }
  return result;
}
