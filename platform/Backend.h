// The window system behind the platform layer. A backend makes the native windows, pumps their
// input into the forms, shows modal boxes and rings the bell. One backend is chosen before the
// application starts (UseBackend); the forms and everything above them never know which.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Dialogs.h"
#include "Forms.h"
#include "Types.h"

struct TMessageBoxRequest {
  TMsgDlgType Kind = mtCustom;
  std::string Caption;
  std::string Text;
  // Screen position of the top-left corner; a negative coordinate means centred that way.
  std::int32_t X = -1;
  std::int32_t Y = -1;
};

// A form's top-level window on the backend's window system.
class TNativeWindow {
 public:
  virtual ~TNativeWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // Outer bounds in screen pixels, applied while the window is in its normal state.
  virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) = 0;
  // Shows the window in the given state and activates it. The backend reports the client size
  // through TForm::ClientResized, now and whenever it changes.
  virtual void Show(TWindowState state) = 0;
  // Copies a changed rectangle of the form's surface to the screen promptly.
  virtual void Present(const TRect& rect) = 0;
  // The screen position of the window's top-left corner, its frame included, where it is now.
  virtual TPoint Origin() = 0;
};

class TBackend {
 public:
  virtual ~TBackend() = default;
  // Connects to the window system, once, on the backend's first use; a backend that cannot
  // prints one clear line on stderr and exits 1.
  virtual void Start() = 0;
  // The pixel size of the whole primary screen and the desktop's work area in it.
  virtual TSize ScreenSize() = 0;
  virtual TRect WorkArea() = 0;
  // How wide the frame is that the window system puts around a new window's client area, on
  // each side (Left, Top, Right, Bottom); none unless the backend says so.
  virtual TRect FrameOfNewWindow() { return {}; }
  virtual std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) = 0;
  // Dispatches every waiting message into the forms; never waits.
  virtual void ProcessMessages() = 0;
  // Modal; returns once the user has closed the box. The forms get no input meanwhile.
  virtual void ShowMessageBox(const TMessageBoxRequest& request) = 0;
  virtual void Beep() = 0;
  // Starts a tone of 0 to 20000 Hz (0: silence) and returns at once; the caller waits out its
  // length. By default the system's sound output plays it (Sound.h).
  virtual void StartTone(std::int32_t frequency, std::int32_t milliseconds);
  // Returns once the tone started last has ended; at once, silencing it, if cutShort.
  virtual void EndTone(bool cutShort);
  // Where the kit's random numbers start unless the program seeds them; by default from the
  // clock, different in every run.
  virtual std::uint32_t StartingRandomSeed();
  // Milliseconds since the backend started; monotonic. The headless backend's clock is virtual.
  virtual std::int64_t Milliseconds() = 0;
  // Lets the CPU sleep until input may be waiting or `milliseconds` (>= 0) have passed, whichever
  // comes first. Delivers nothing itself: the caller pumps next. Headless: advances its virtual
  // clock.
  virtual void WaitForInput(std::int64_t milliseconds) = 0;
  // The run is about to end through Halt or a normal return (exit code 0); may come without
  // Start, when the run ends before it used any window.
  virtual void Ending() {}
};

// Chooses the backend; done once, before Application.Initialize.
void UseBackend(std::unique_ptr<TBackend> backend);
// The chosen backend, started on first use. With none chosen, one clear line on stderr and
// exit 1. Inline once started: every pump asks for it.
TBackend& StartChosenBackend();
inline TBackend* StartedBackend = nullptr;
inline TBackend& CurrentBackend() {
  return StartedBackend ? *StartedBackend : StartChosenBackend();
}
bool HasBackend();
// True once the chosen backend was started (a window, a box or the clock was used).
bool BackendStarted();
// Tells the chosen backend, if any, that the run ends; starts nothing.
void EndBackend();
