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
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  void Ending() override;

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
  static constexpr std::chrono::microseconds LookInterval{50};
};
