// The desktop backend: the platform's windows, input, message boxes and bell on the user's X
// desktop, through FLTK 1.3. Input reaches the forms only inside ProcessMessages and the modal
// loop of a box, as FLTK dispatches events only there.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "XSession.h"
#include "platform/Backend.h"

class TDesktopWindow;

class TDesktopBackend final : public TBackend {
 public:
  TDesktopBackend() = default;
  TDesktopBackend(const TDesktopBackend&) = delete;
  TDesktopBackend& operator=(const TDesktopBackend&) = delete;

  void Start() override;
  TSize ScreenSize() override;
  TRect WorkArea() override;
  TRect FrameOfNewWindow() override;
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  std::int64_t Milliseconds() override;
  void WaitForInput(std::int64_t milliseconds) override;
  void Ending() override;

  // Sleeps until the X connection has something to read, FLTK has events or repaints due, or
  // the timeout has passed (none when it is 0 or less); reads and dispatches nothing. The pump
  // after it looks at the connection at once.
  void WaitForConnection(std::chrono::steady_clock::duration timeout);

  Display* XDisplay() const { return display_; }
  // While a box is shown the forms take no mouse or key input and no close request.
  bool InputBlocked() const { return modalDepth_ > 0; }
  // The frame the window manager gives a new window, asked once.
  const TFrameExtents& NewWindowFrame();

  void Register(TDesktopWindow& window);
  void Unregister(TDesktopWindow& window);

 private:
  static int OnXEvent(void* event, void* backend);

  Display* display_ = nullptr;
  std::vector<TDesktopWindow*> windows_;
  int connection_ = -1;
  int modalDepth_ = 0;
  Atom workAreaAtom_ = None;
  std::optional<TFrameExtents> newWindowFrame_;
  // When ProcessMessages last looked at the connection for new events.
  std::chrono::steady_clock::time_point lastLook_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  // What Milliseconds read last.
  std::int64_t lastReading_ = 0;
  // The longest piece of a WaitForInput: late by 50 us at most.
  static constexpr std::chrono::milliseconds LongestSleep{50};
  static constexpr std::chrono::microseconds LookInterval{50};
};
