// The kit's pause and clock: Wait keeps the window alive while the CPU sleeps, Milliseconds
// reads the backend's clock (a virtual one in headless runs).
#include <algorithm>

#include "mMalorix.h"
#include "platform/KitCall.h"
#include "platform/SysUtils.h"

void Wait(std::int32_t milliseconds) {
  const TKitCall call;
  KeyBuffer->PumpMessages();
  // Inside a destructor while Halt unwinds: the run is ending, so no time is spent.
  if (HaltUnwinding()) return;
  // In 64 bits the end of the longest wait cannot overflow.
  const std::int64_t end = MillisecondsSinceStart() + std::max<std::int32_t>(milliseconds, 0);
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
