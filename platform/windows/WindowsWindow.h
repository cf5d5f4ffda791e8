// A form's top-level window on Windows: a window without controls that shows the form's surface
// and hands its mouse, keys and close request to the form.
#pragma once

#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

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

  // The window procedure's side: the window as it is being created, then its messages.
  void Attach(HWND window) { window_ = window; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint();
  // Copies a part of the surface to the device context, converted to the DIB's byte order.
  void Blit(HDC dc, const TRect& rect);
  void Sized(WPARAM kind, std::int32_t width, std::int32_t height);
  void FitToWorkArea();
  void ReportClientSize();
  void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool isDouble);
  void MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam);
  void MouseMove(WPARAM wParam, LPARAM lParam);
  void KeyDown(UINT message, WPARAM virtualKey, LPARAM flags);
  // WHEEL_DELTA units, positive away from the user; a trackpad's smaller steps add up.
  void Wheel(std::int32_t delta);

  TWindowsBackend& backend_;
  TForm& form_;
  HWND window_ = nullptr;
  std::vector<std::uint32_t> pixels_;
  // The position of the last mouse event passed on: a move to the same place is no move.
  TPoint lastMouse_{INT_MIN, INT_MIN};
  // The wheel's turn that is not yet a whole notch, in WHEEL_DELTA units.
  std::int32_t wheelRest_ = 0;
  // Inside our own resizing, whose size change needs no new fit.
  bool ownResize_ = false;
};
