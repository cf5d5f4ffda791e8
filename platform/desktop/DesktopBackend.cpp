// The desktop backend's services: the display, the cheap message pump, boxes and the bell.
#include "DesktopBackend.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DesktopWindow.h"
#include "InputMethod.h"
#include "MessageBox.h"
#include "SurfacePresenter.h"

namespace {
// The surface is shown through a TrueColor visual: the display's default one, or the deepest
// other one it offers (an 8-bit display's default is often PseudoColor, with TrueColor beside
// it). FLTK makes its windows with the visual and colour map chosen here.
void ChooseTrueColorVisual(Display* display) {
  if (fl_visual->c_class == TrueColor) return;
  XVisualInfo wanted{};
  wanted.screen = fl_screen;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
  XVisualInfo* deepest = nullptr;
  for (int i = 0; i < count; ++i)
    if (!deepest || found[i].depth > deepest->depth) deepest = &found[i];
  if (!deepest) {
    std::fprintf(stderr,
                 "malorix: the X display offers no TrueColor visual (its default visual has %d "
                 "bits and a colour map), so it cannot show colours\n",
                 fl_visual->depth);
    std::exit(1);
  }
  // Kept for the rest of the run, as FLTK keeps its own.
  fl_visual = new XVisualInfo(*deepest);
  XFree(found);
  fl_colormap =
      XCreateColormap(display, RootWindow(display, fl_screen), fl_visual->visual, AllocNone);
}
}  // namespace

void TDesktopBackend::Start() {
  display_ = OpenDisplay();
  ChooseTrueColorVisual(display_);
  connection_ = ConnectionNumber(display_);
  const char* busy = std::getenv("MALORIX_BUSY_POLL");
  busyPoll_ = busy && std::strcmp(busy, "1") == 0;
  completionType_ = TSurfacePresenter::CompletionEventType(display_);
  started_ = lastActivity_ = TClock::now();
  Fl::add_system_handler(OnXEvent, this);
}

int TDesktopBackend::OnXEvent(void* event, void* backend) {
  auto& self = *static_cast<TDesktopBackend*>(backend);
  const auto& xEvent = *static_cast<const XEvent*>(event);
  // FLTK merges the pointer's motion and drops what it merged when a button event follows in the
  // same batch; taken here, every position reaches the form in order with the button events.
  if (xEvent.type == MotionNotify) {
    for (TDesktopWindow* window : self.windows_)
      if (window->HandleMotion(xEvent.xmotion)) break;
  } else if (xEvent.type == KeyPress) {
    OpenInputMethodFor(self.display_, xEvent.xkey);
  } else if (xEvent.type == self.completionType_) {
    for (TDesktopWindow* window : self.windows_)
      if (window->PutCompleted(xEvent)) break;
    return 1;
  }
  return 0;
}

void TDesktopBackend::Changed() {
  const TClock::time_point now = TClock::now();
  // A change after a pause starts a new run of drawing.
  if (!pending_ || now - lastChange_ >= FrameInterval) firstChange_ = now;
  pending_ = true;
  lastChange_ = lastActivity_ = now;
  // A program that draws on and on without pumping still shows its drawing at the frame rate.
  if (now - firstChange_ >= FrameInterval && now - lastPump_ >= FrameInterval) ShowPending();
}

void TDesktopBackend::ShowPending() {
  if (!pending_) return;
  pending_ = false;
  for (TDesktopWindow* window : windows_) window->ShowPending();
}

std::int64_t TDesktopBackend::Milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - started_).count();
}

void TDesktopBackend::WaitForInput(std::int64_t milliseconds) {
  ShowPending();
  if (XQLength(display_) > 0) return;
  pollfd connection{connection_, POLLIN, 0};
  poll(&connection, 1, static_cast<int>(std::clamp<std::int64_t>(milliseconds, 0, 1 << 30)));
}

const TFrameExtents& TDesktopBackend::NewWindowFrame() {
  if (!newWindowFrame_) newWindowFrame_ = FrameExtentsOfNewWindow(display_);
  return *newWindowFrame_;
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

int TDesktopBackend::LookTimeout(TClock::time_point now) const {
  if (busyPoll_ || pending_ || now - lastActivity_ < IdleAfter) return 0;
  return IdleWaitMilliseconds;
}

void TDesktopBackend::ProcessMessages() {
  // The program calls this hundreds of thousands of times a second, nearly always with nothing
  // waiting. Events already read and repaints due are handled at once; a look at the connection
  // costs a system call, so calls in quick succession share one, which is no different from
  // what arrived in between arriving a few microseconds later.
  const TClock::time_point now = TClock::now();
  lastPump_ = now;
  if (pending_ && (now - lastChange_ >= QuietSpell || now - firstChange_ >= FrameInterval))
    ShowPending();
  if (XQLength(display_) == 0 && !Fl::damage()) {
    if (now - lastLook_ < LookInterval) return;
    lastLook_ = now;
    pollfd connection{connection_, POLLIN, 0};
    if (poll(&connection, 1, LookTimeout(now)) <= 0) return;
  }
  lastActivity_ = now;
  Fl::check();
}

void TDesktopBackend::ShowMessageBox(const TMessageBoxRequest& request) {
  ShowPending();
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
  if (!display_) return;
  ShowPending();
  XSync(display_, False);
}
