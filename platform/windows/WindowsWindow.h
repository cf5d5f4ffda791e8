// A form's top-level window on Windows: a window without controls that shows the form's surface
// and hands its mouse, keys and close request to the form. The window is the windows' thread's
// (UiThread.h): its procedure runs there and queues the input (InputQueue.h), which the program's
// thread hands to the form in its pump (Deliver); the program's thread presents the surface.
// Wine hands a window's pixels to the X server whenever a thread of the program finds its queue
// empty, and the windows' thread always pumps: so a change waits (Present) until the program's
// pump shows it (ShowPending), once the drawing has paused, never a figure half drawn.
#pragma once

#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "InputQueue.h"
#include "platform/Backend.h"

class TWindowsBackend;

// Registers the forms' window class once; false when the system refuses.
bool RegisterFormWindowClass();
// How wide the frame is around a form window's client area on each side.
TRect FrameOfFormWindow();

class TWindowsWindow final : public TNativeWindow {
 public:
  TWindowsWindow(TWindowsBackend& backend, TForm& form);
  ~TWindowsWindow() override;
  TWindowsWindow(const TWindowsWindow&) = delete;
  TWindowsWindow& operator=(const TWindowsWindow&) = delete;

  void SetCaption(const std::string& caption) override;
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;
  void Show(TWindowState state) override;
  void Present(const TRect& rect) override;
  TPoint Origin() override;

  // The window procedure's side, on the windows' thread: the window as it is being created,
  // then its messages.
  void Attach(HWND window) { window_ = window; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  // The program's thread's side: one input the window took, handed to the form.
  void Deliver(const TWindowInput& input);
  // The program's thread's side: the parts changed since the last time, shown.
  void ShowPending();
  // On the windows' thread with the kit held: the whole surface shown again.
  void PresentAll();

 private:
  void Paint();
  // Copies a part of the surface to the device context, converted to the DIB's byte order in
  // the caller's thread's own buffer.
  void Blit(HDC dc, const TRect& rect, std::vector<std::uint32_t>& pixels);
  void FitToWorkArea();
  // Our own resizing, on the windows' thread, whose size change needs no new fit.
  void Resize(const TRect& bounds);
  void ReportClientSize();
  void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool isDouble);
  void MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam);
  void MouseMove(WPARAM wParam, LPARAM lParam);
  void KeyDown(UINT message, WPARAM virtualKey, LPARAM flags);
  // WHEEL_DELTA units, positive away from the user; a trackpad's smaller steps add up.
  void Wheel(std::int32_t delta);
  void Queue(TWindowInput input);

  TWindowsBackend& backend_;
  TForm& form_;
  HWND window_ = nullptr;
  // The program's thread's buffer and the windows' thread's.
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint32_t> paintPixels_;
  // The position of the last mouse event passed on: a move to the same place is no move.
  TPoint lastMouse_{INT_MIN, INT_MIN};
  // The wheel's turn that is not yet a whole notch, in WHEEL_DELTA units.
  std::int32_t wheelRest_ = 0;
  // Inside Resize, on the windows' thread.
  bool ownResize_ = false;
  // What changed since ShowPending last ran, on the program's thread.
  TRect pending_;
};
