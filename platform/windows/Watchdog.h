// The Windows backend's watchdog, on the windows' thread (UiThread.h), for a program that has
// stopped calling the kit (it loops in its own code): PresentAfter without a kit call begun, it
// has what the program drew shown whole (a paint left to the program's thread would wait for a
// pump that never comes); after Unresponsive, the close button or Esc ends the process
// with the line of TEnding::NotResponding. It acts only while it holds the kit (KitCall.h), so it
// never shows a call half done; a kit call in progress (a long wait, a box) is the program's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

class TWindowsWatchdog {
 public:
  static constexpr ULONGLONG PresentAfterMilliseconds = 50;
  static constexpr ULONGLONG UnresponsiveMilliseconds = 1000;

  // present shows what the windows hold; called with the kit held.
  explicit TWindowsWatchdog(std::function<void()> present) : present_(std::move(present)) {}

  // Every tick of the windows' thread.
  void Tick();
  // The user pressed Esc or the close button; it counts while no kit call begins after it.
  void CloseAsked();

 private:
  std::function<void()> present_;
  std::uint64_t calls_ = 0;
  ULONGLONG since_ = GetTickCount64();
  bool shown_ = false;
  // The count of kit calls begun when the user last asked to close, plus one; 0: not asked.
  std::uint64_t askedAt_ = 0;
};
