// The platform's run-time library: the bell, the orderly end of the run, number formatting, sine
// and cosine, and the rounding of reals to integers.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// TExtended, the pens' extended reals: the header of this system's folder (posix/, web/).
#include "ExtendedReal.h"

// The system's default sound.
void Beep();
// A tone of 0 to 20000 Hz started on the backend's sound output, returning at once, and the
// wait for its end (cut short at once if asked); see TBackend.
void StartTone(std::int32_t frequency, std::int32_t milliseconds);
void EndTone(bool cutShort);
// The backend's seed for random numbers that the program did not seed.
std::uint32_t StartingRandomSeed();

// Ends the run from wherever it is called, with exit code 0; never returns. Inside
// RunCatchingHalt it unwinds the stack to there first, so that destructors run and files are
// flushed; elsewhere (and when called again while unwinding) the backend is told and the process
// exits at once, destroying static objects.
[[noreturn]] void Halt();

// What Halt throws to unwind the stack; no program is meant to catch it. Not a std::exception,
// so that handlers for those let it pass.
struct THaltUnwinding {};

// Runs the entry; a Halt inside it unwinds to here, and then this returns as if the entry had.
// A program's runner calls it, and ends the run afterwards.
void RunCatchingHalt(void (*entry)());

// From Halt until the process ends, and while an exception passes on its way to the runner: true
// while the stack unwinds, and the caller then leaves the window and the user alone (shows, draws
// and dispatches nothing). Called after the program
// caught the unwinding and went on, it ends the process at once, exit code 0.
//
// A Halt met inside a release (Classes.h), which runs in a destructor that may not throw, is
// put off: the release goes on as if unwinding, silent, and the first call of this outside any
// release starts the unwinding there.
bool HaltUnwinding();
// Called where a Halt's unwinding was caught inside a release: the unwinding starts again after
// it.
void PutOffHalt();

// The chosen backend's clock: milliseconds since it started, monotonic.
std::int64_t MillisecondsSinceStart();
// Lets the CPU sleep until input may be waiting or the time (at least 0 ms) has passed;
// dispatches nothing.
void SleepUntilInput(std::int64_t milliseconds);

struct TFormatSettings {
  char DecimalSeparator = '.';
};
// Taken from the user's locale at start-up.
extern TFormatSettings FormatSettings;
// The settings of the user's locale (its LC_NUMERIC), read afresh from the environment; the
// process's global locale is left alone.
TFormatSettings UserFormatSettings();

// 15 significant digits, no trailing zeros, fixed notation for 1e-4 <= |v| < 1e15 and
// scientific otherwise ("1E15", "1.5E-7"); "INF", "-INF", "NAN".
std::string FloatToStr(long double value);

// The sine and cosine of an angle in radians, in extended precision to the last bits also near
// the multiples of pi, where the result is tiny, bit for bit the same on every system.
TExtended Sin(TExtended radians);
TExtended Cos(TExtended radians);

// Halves to even; the caller makes sure the result fits.
inline std::int64_t Round(TExtended v) {
  return RoundToInteger(v);
}
inline std::int64_t Trunc(TExtended v) {
  return TruncToInteger(v);
}
