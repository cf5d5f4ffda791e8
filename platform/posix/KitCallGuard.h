// A kit call on the machine (KitCall.h). A backend's watchdog, on a thread of its own, looks
// after a program that has begun no kit call for a while (it loops in its own code): it shows the
// picture and takes the close button. It does so only while it holds the kit, which a kit call
// holds from its start to its end, so it never shows a call half done, and the program's next
// call waits for it.
#pragma once

#include <cstdint>
#include <mutex>

class TKitCall {
 public:
  TKitCall();
  ~TKitCall();
  TKitCall(const TKitCall&) = delete;
  TKitCall& operator=(const TKitCall&) = delete;
};

// For the watchdog: how many outermost kit calls have begun so far.
std::uint64_t KitCallsBegun();
// For the watchdog: the kit, held while no kit call is in progress; not owned when one is.
// Never waits.
std::unique_lock<std::mutex> TryHoldKit();
