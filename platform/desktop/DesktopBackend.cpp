// The desktop backend's services: the display, the cheap message pump, boxes and the bell.
#include "DesktopBackend.h"

#include <errno.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <new>

#include "DesktopWindow.h"
#include "MessageBox.h"
#include "platform/OutOfMemory.h"

void TDesktopBackend::Start() {
  // A failed allocation anywhere, inside the toolkit's frames too, ends the run with one line.
  std::set_new_handler(ExitOutOfMemory);
  display_ = OpenDisplay();
  connection_ = ConnectionNumber(display_);
  Fl::add_system_handler(OnXEvent, this);
  // The program's windows are of its own class, named as its executable.
  Fl_Window::default_xclass(program_invocation_short_name);
  // Changes of the work area, as when a panel comes or goes, refit the windows.
  workAreaAtom_ = XInternAtom(display_, "_NET_WORKAREA", False);
  const Window root = DefaultRootWindow(display_);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, root, &attributes))
    XSelectInput(display_, root, attributes.your_event_mask | PropertyChangeMask);
}

int TDesktopBackend::OnXEvent(void* event, void* backend) {
  // FLTK merges the pointer's motion and drops what it merged when a button event follows in the
  // same batch; taken here, every position reaches the form in order with the button events.
  const auto& xEvent = *static_cast<const XEvent*>(event);
  if (xEvent.type == MotionNotify) {
    for (TDesktopWindow* window : static_cast<TDesktopBackend*>(backend)->windows_)
      if (window->HandleMotion(xEvent.xmotion)) break;
  }
  auto& self = *static_cast<TDesktopBackend*>(backend);
  if (xEvent.type == ReparentNotify) {
    for (TDesktopWindow* window : self.windows_)
      if (window->HandleReparent(xEvent.xreparent)) break;
  }
  if (xEvent.type == PropertyNotify &&
      xEvent.xproperty.window == DefaultRootWindow(self.display_) &&
      xEvent.xproperty.atom == self.workAreaAtom_) {
    for (TDesktopWindow* window : self.windows_) window->WorkAreaChanged();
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
  // Rounded up, so that a wait from one reading to a later one is never shorter than their
  // difference.
  lastReading_ =
      std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_)
          .count();
  return lastReading_;
}

void TDesktopBackend::WaitForInput(std::int64_t milliseconds) {
  // Until the clock reads that much more than it read last, to the nanosecond: it counts whole
  // milliseconds, and a sleep of whole ones from now would end up to one too late. The kernel
  // lets a sleep run late by a thousandth of its length, so a long one is slept in pieces; the
  // caller pumps between them and waits on.
  const auto now = std::chrono::steady_clock::now();
  const auto until = started_ + std::chrono::milliseconds(lastReading_ + milliseconds);
  WaitForConnection(std::min(until - now, std::chrono::steady_clock::duration(LongestSleep)));
}

void TDesktopBackend::WaitForConnection(std::chrono::steady_clock::duration timeout) {
  // What was drawn reaches the server before the sleep, not after it.
  XFlush(display_);
  lastLook_ = {};
  if (XQLength(display_) > 0 || Fl::damage() || timeout <= timeout.zero()) return;
  // A signal just ends the sleep early; the caller, who knows what time remains, waits again.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  const timespec wait{static_cast<time_t>(seconds.count()),
                      static_cast<long>((timeout - seconds) / std::chrono::nanoseconds(1))};
  pollfd connection{connection_, POLLIN, 0};
  ppoll(&connection, 1, &wait, nullptr);
}

void TDesktopBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  ++modalDepth_;
  // The box belongs to the window shown last.
  Window owner = None;
  for (auto window = windows_.rbegin(); window != windows_.rend() && owner == None; ++window)
    owner = (*window)->ShownXWindow();
  RunMessageBox(display_, request, NewWindowFrame(), owner);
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
