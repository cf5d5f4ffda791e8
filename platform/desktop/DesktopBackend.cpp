// The desktop backend's services: the display, the cheap message pump, boxes and the bell.
#include "DesktopBackend.h"

#include <errno.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "DesktopWindow.h"
#include "InputMethod.h"
#include "MessageBox.h"
#include "SurfacePresenter.h"
#include "platform/Endings.h"
#include "platform/OutOfMemory.h"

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
  // A failed allocation anywhere, inside the toolkit's frames too, ends the run with one line.
  std::set_new_handler(ExitOutOfMemory);
  display_ = OpenDisplay();
  ChooseTrueColorVisual(display_);
  connection_ = ConnectionNumber(display_);
  const char* busy = std::getenv("MALORIX_BUSY_POLL");
  busyPoll_ = busy && std::strcmp(busy, "1") == 0;
  completionType_ = TSurfacePresenter::CompletionEventType(display_);
  lastActivity_ = TClock::now();
  Fl::add_system_handler(OnXEvent, this);
  // The program's windows are of its own class, named as its executable.
  Fl_Window::default_xclass(program_invocation_short_name);
  // Changes of the work area, as when a panel comes or goes, refit the windows.
  workAreaAtom_ = XInternAtom(display_, "_NET_WORKAREA", False);
  const Window root = DefaultRootWindow(display_);
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, root, &attributes))
    XSelectInput(display_, root, attributes.your_event_mask | PropertyChangeMask);
  const char* watchdog = std::getenv("MALORIX_WATCHDOG");
  if (!watchdog || std::strcmp(watchdog, "0") != 0) watchdog_ = std::make_unique<TWatchdog>(*this);
}

TDesktopBackend::~TDesktopBackend() {
  watchdog_.reset();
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

void TDesktopBackend::Changed() {
  const TClock::time_point now = TClock::now();
  // A change after a pause starts a new run of drawing.
  if (!pending_ || now - lastChange_ >= FrameInterval) firstChange_ = now;
  pending_ = true;
  pumpsSinceChange_ = 0;
  lastChange_ = lastActivity_ = now;
  // A program that draws on and on without pumping still shows its drawing at the frame rate.
  if (now - firstChange_ >= FrameInterval && now - lastPump_ >= FrameInterval) ShowPending();
}

void TDesktopBackend::ShowPending() {
  if (!pending_) return;
  pending_ = false;
  for (TDesktopWindow* window : windows_) window->ShowPending();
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

TRect TDesktopBackend::FrameOfNewWindow() {
  const TFrameExtents& frame = NewWindowFrame();
  return {frame.Left, frame.Top, frame.Right, frame.Bottom};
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

bool TDesktopBackend::Idle(TClock::time_point now) const {
  return !busyPoll_ && !pending_ && pumpsSinceInput_ >= InputPumps &&
         now - lastActivity_ >= IdleAfter;
}

void TDesktopBackend::ProcessMessages() {
  // The program calls this hundreds of thousands of times a second, nearly always with nothing
  // waiting. Events already read and repaints due are handled at once; a look at the connection
  // costs a system call, so calls in quick succession share one, which is no different from
  // what arrived in between arriving a few microseconds later.
  const TClock::time_point now = TClock::now();
  lastPump_ = now;
  ++pumpsSinceChange_;
  if (pumpsSinceInput_ < InputPumps) ++pumpsSinceInput_;
  if (pending_ && ((now - lastChange_ >= QuietSpell && pumpsSinceChange_ >= QuietPumps) ||
                   now - firstChange_ >= FrameInterval))
    ShowPending();
  if (XQLength(display_) == 0 && !Fl::damage()) {
    if (now - lastLook_ < LookInterval) return;
    if (Idle(now)) WaitForConnection(IdleWait);
    lastLook_ = now;
    pollfd connection{connection_, POLLIN, 0};
    if (poll(&connection, 1, 0) <= 0) return;
  }
  pumpsSinceInput_ = 0;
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
  // milliseconds, and a sleep of whole ones from now would end up to one too late. A caller that
  // read the clock long ago still sleeps the whole time from now. The kernel lets a sleep run
  // late by a thousandth of its length, so a long one is slept in pieces; the caller pumps
  // between them and waits on.
  const auto now = std::chrono::steady_clock::now();
  const auto until = std::max(started_ + std::chrono::milliseconds(lastReading_ + milliseconds),
                              now + std::chrono::milliseconds(milliseconds));
  WaitForConnection(std::min(until - now, std::chrono::steady_clock::duration(LongestSleep)));
}

void TDesktopBackend::WaitForConnection(std::chrono::steady_clock::duration timeout) {
  // What was drawn reaches the server before the sleep, not after it.
  ShowPending();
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
  ShowPending();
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
  // From here on the program's thread uses the connection outside kit calls.
  watchdog_.reset();
  // Whatever was drawn last reaches the screen before the process goes, unless the server went.
  if (!display_ || RequestedEnding() == TEnding::LostDisplay) return;
  ShowPending();
  XSync(display_, False);
}
