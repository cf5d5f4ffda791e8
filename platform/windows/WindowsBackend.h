// The Windows backend: the platform's windows, input, message boxes, bell and clock in plain
// Win32. The windows belong to a thread of the backend's own that always pumps (UiThread.h), so
// that they stay responsive and the watchdog (Watchdog.h) can act while the program loops in its
// own code; their input reaches the forms only inside ProcessMessages, on the program's thread,
// which also presents what it draws. Once the program has drawn nothing for IdleAfter and pumped
// InputPumps times since the last message, each look at the queue first waits on it, waking at
// once when a message arrives, so that a polling program leaves the CPU quiet, also while the
// mouse moves over a picture it does not change: for up to ClockWait while the program reads the
// clock, which may tell it to draw at any moment, for up to IdleWait otherwise, as a wake-up
// costs much under an emulator. MALORIX_BUSY_POLL=1 keeps the pure poll.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "InputQueue.h"
#include "UiThread.h"
#include "Watchdog.h"
#include "platform/Backend.h"

class TWindowsWindow;

class TWindowsBackend final : public TBackend {
 public:
  TWindowsBackend();
  TWindowsBackend(const TWindowsBackend&) = delete;
  TWindowsBackend& operator=(const TWindowsBackend&) = delete;

  void Start() override;
  TSize ScreenSize() override;
  TRect WorkArea() override;
  TRect FrameOfNewWindow() override;
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  void Ending() override;
  // Milliseconds since the backend was made; monotonic.
  std::int64_t Milliseconds() override;
  // Sleeps until input arrives or the time has passed; delivers nothing.
  void WaitForInput(std::int64_t milliseconds) override;

  // While a box is shown the forms take no mouse or key input and no close request.
  bool InputBlocked() const { return modalDepth_.load(std::memory_order_relaxed) > 0; }
  // The window shown last owns the boxes.
  void Shown(HWND window) { lastShown_ = window; }
  void Destroyed(TWindowsWindow& window, HWND handle);
  // The windows' thread, started with the first window, and their input.
  TUiThread& Ui();
  TInputQueue& Input() { return input_; }
  // On the windows' thread: the user pressed Esc or the close button.
  void CloseAsked();
  // A window's pixels changed: the next look at the queue, which shows them, comes once the
  // drawing pauses.
  void Changed();

  static constexpr std::int64_t IdleAfterMilliseconds = 100;
  static constexpr DWORD ClockWaitMilliseconds = 4;
  static constexpr DWORD IdleWaitMilliseconds = 100;
  static constexpr int InputPumps = 64;

 private:
  std::int64_t Ticks() const;
  // Whether the next look may wait on the queue first.
  bool Idle(std::int64_t now) const;
  // Waits until a message or the windows' input arrives, or the time has passed.
  void WaitForMessage(DWORD milliseconds);
  // Hands the windows' input to the forms.
  void DeliverInput();
  // On the windows' thread, with the kit held: every window's picture shown again.
  void PresentAll();
  // On the program's thread: what changed in every window since the last time, shown.
  void ShowPending();

  // Performance-counter ticks per second; 0 where the counter is missing, and then the clock
  // counts milliseconds from GetTickCount64.
  std::int64_t frequency_ = 0;
  std::int64_t startTicks_ = 0;
  // When ProcessMessages last looked at the queue, and how long it lets pass before looking again.
  std::int64_t lastLook_ = 0;
  std::int64_t lookInterval_ = 0;
  // A window's pixels changed since the last look: when they last did, the pumps since then, and
  // how long the drawing must pause before the next look shows them.
  bool changed_ = false;
  std::int64_t lastChange_ = 0;
  int pumpsSinceChange_ = 0;
  std::int64_t quietSpell_ = 0;
  // When the program last read the clock.
  std::int64_t lastClockRead_ = 0;
  // The pumps since the last message was dispatched.
  int pumpsSinceMessage_ = 0;
  std::int64_t idleAfter_ = 0;
  bool busyPoll_ = false;
  std::atomic<int> modalDepth_{0};
  HWND lastShown_ = nullptr;
  TInputQueue input_;
  std::vector<TWindowInput> taken_;
  std::vector<TWindowsWindow*> windows_;
  TWindowsWatchdog watchdog_{[this] { PresentAll(); }};
  // Last, so that the thread has ended before what its windows use goes.
  std::unique_ptr<TUiThread> ui_;
};
