// The Windows backend: the platform's windows, input, message boxes, bell and clock in plain
// Win32. Input reaches the forms only inside ProcessMessages and the modal loop of a box, where
// the window procedure is called.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/Backend.h"

class TWindowsBackend final : public TBackend {
 public:
  TWindowsBackend();
  TWindowsBackend(const TWindowsBackend&) = delete;
  TWindowsBackend& operator=(const TWindowsBackend&) = delete;

  void Start() override;
  TSize ScreenSize() override;
  TRect WorkArea() override;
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
  bool InputBlocked() const { return modalDepth_ > 0; }
  // The window shown last owns the boxes.
  void Shown(HWND window) { lastShown_ = window; }
  void Destroyed(HWND window);
  // A window's pixels changed: the next look at the queue, which shows them, comes soon.
  void Changed();

 private:
  std::int64_t Ticks() const;

  // Performance-counter ticks per second; 0 where the counter is missing, and then the clock
  // counts milliseconds from GetTickCount64.
  std::int64_t frequency_ = 0;
  std::int64_t startTicks_ = 0;
  // When ProcessMessages last looked at the queue, and how long it lets pass before looking again.
  std::int64_t lastLook_ = 0;
  std::int64_t lookInterval_ = 0;
  std::int64_t lookAfterChange_ = 0;
  bool changed_ = false;
  int modalDepth_ = 0;
  HWND lastShown_ = nullptr;
};
