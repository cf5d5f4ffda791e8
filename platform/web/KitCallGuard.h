// A kit call in the page (KitCall.h) holds nothing: the page runs the program on its one thread
// and has no watchdog. Nothing to undo when a call unwinds, so a kit call's frame has no cleanup,
// and the calls in it that may throw need no exception trampoline.
#pragma once

class TKitCall {
 public:
  TKitCall() {}
  TKitCall(const TKitCall&) = delete;
  TKitCall& operator=(const TKitCall&) = delete;
};
