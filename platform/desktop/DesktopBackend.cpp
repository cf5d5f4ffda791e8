// The desktop backend's services: the display, the cheap message pump, boxes and the bell.
#include "DesktopBackend.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>

#include "DesktopWindow.h"
#include "MessageBox.h"

void TDesktopBackend::Start() {
  display_ = OpenDisplay();
  connection_ = ConnectionNumber(display_);
  Fl::add_system_handler(OnXEvent, this);
}

int TDesktopBackend::OnXEvent(void* event, void* backend) {
  // FLTK merges the pointer's motion and drops what it merged when a button event follows in the
  // same batch; taken here, every position reaches the form in order with the button events.
  const auto& xEvent = *static_cast<const XEvent*>(event);
  if (xEvent.type == MotionNotify) {
    for (TDesktopWindow* window : static_cast<TDesktopBackend*>(backend)->windows_)
      if (window->HandleMotion(xEvent.xmotion)) break;
  }
  return 0;
}

const TFrameExtents& TDesktopBackend::NewWindowFrame() {
  if (!newWindowFrame_) newWindowFrame_ = FrameExtentsOfNewWindow(display_);
  return *newWindowFrame_;
}

TRect TDesktopBackend::FrameOfNewWindow() {
  const TFrameExtents& frame = NewWindowFrame();
  return {frame.Left, frame.Top, frame.Right, frame.Bottom};
}

void TDesktopBackend::Register(TDesktopWindow& window) {
  windows_.push_back(&window);
}

void TDesktopBackend::Unregister(TDesktopWindow& window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), &window), windows_.end());
}

TSize TDesktopBackend::ScreenSize() {
  const TRect screen = PrimaryScreen(display_);
  return {screen.Width(), screen.Height()};
}

TRect TDesktopBackend::WorkArea() {
  return ::WorkArea(display_);
}

std::unique_ptr<TNativeWindow> TDesktopBackend::CreateNativeWindow(TForm& form) {
  return std::make_unique<TDesktopWindow>(*this, form);
}

void TDesktopBackend::ProcessMessages() {
  // The program calls this hundreds of thousands of times a second, nearly always with nothing
  // waiting. Events already read and repaints due are handled at once; a look at the connection
  // costs a system call, so calls in quick succession share one, which is no different from
  // what arrived in between arriving a few microseconds later.
  if (XQLength(display_) == 0 && !Fl::damage()) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < LookInterval) return;
    lastLook_ = now;
    pollfd connection{connection_, POLLIN, 0};
    if (poll(&connection, 1, 0) <= 0) return;
  }
  Fl::check();
}

std::int64_t TDesktopBackend::Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               started_)
      .count();
}

void TDesktopBackend::WaitForInput(std::int64_t milliseconds) {
  WaitForConnection(milliseconds);
}

void TDesktopBackend::WaitForConnection(std::int64_t milliseconds) {
  // What was drawn reaches the server before the sleep, not after it.
  XFlush(display_);
  lastLook_ = {};
  if (XQLength(display_) > 0 || Fl::damage()) return;
  // A long wait is taken in pieces that poll() can count; a signal just ends the piece early,
  // and the caller, who knows what time remains, waits again.
  pollfd connection{connection_, POLLIN, 0};
  poll(&connection, 1, static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, INT_MAX)));
}

void TDesktopBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  ++modalDepth_;
  RunMessageBox(display_, request, NewWindowFrame());
  --modalDepth_;
}

void TDesktopBackend::Beep() {
  XBell(display_, 0);
  XFlush(display_);
}

void TDesktopBackend::Ending() {
  // Whatever was drawn last reaches the screen before the process goes.
  if (display_) XSync(display_, False);
}
