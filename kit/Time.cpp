// The kit's pause, clock and tones: Wait keeps the window alive while the CPU sleeps,
// Milliseconds reads the backend's clock (a virtual one in headless runs), Tone plays while it
// waits.
#include <algorithm>
#include <exception>
#include <limits>

#include "mMalorix.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

void Wait(std::int64_t milliseconds) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  // Inside a destructor while Halt unwinds: the run is ending, so no time is spent.
  if (HaltUnwinding()) return;
  const std::int64_t start = MillisecondsSinceStart();
  const std::int64_t end =
      start +
      std::clamp<std::int64_t>(milliseconds, 0, std::numeric_limits<std::int64_t>::max() - start);
  for (std::int64_t now = MillisecondsSinceStart(); now < end; now = MillisecondsSinceStart()) {
    SleepUntilInput(end - now);
    KeyBuffer->PumpMessages();
    if (HaltUnwinding()) return;
  }
}

std::int64_t Milliseconds() {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  return MillisecondsSinceStart();
}

void Tone(std::int32_t frequency, std::int32_t milliseconds) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  if (HaltUnwinding()) return;
  const std::int32_t length = std::max(milliseconds, 0);
  StartTone(std::clamp(frequency, 0, MaxToneFrequency), length);
  // Esc or the close button during the tone unwind through here, and silence it.
  struct TEnding {
    ~TEnding() { EndTone(std::uncaught_exceptions() > 0); }
  } ending;
  Wait(length);
}
