// The watchdog's thread: it counts the kit calls begun, and once they stand still it holds the
// kit, shows what is pending and later looks for the close button or Esc.
#include "Watchdog.h"

#include <X11/keysym.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "DesktopBackend.h"
#include "platform/Endings.h"
#include "platform/KitCall.h"

namespace {
struct TCloseMatch {
  Atom Protocols;
  Atom DeleteWindow;
  KeyCode Escape;
};

Bool IsCloseRequest(Display*, XEvent* event, XPointer argument) {
  const auto& m = *reinterpret_cast<const TCloseMatch*>(argument);
  if (event->type == KeyPress) return event->xkey.keycode == m.Escape;
  return event->type == ClientMessage && event->xclient.message_type == m.Protocols &&
         static_cast<Atom>(event->xclient.data.l[0]) == m.DeleteWindow;
}
}  // namespace

TWatchdog::TWatchdog(TDesktopBackend& backend) : backend_(backend) {
  // Signals from outside stay with the program's thread, whose sleeps they end.
  sigset_t requests, previous;
  sigemptyset(&requests);
  for (const int request : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&requests, request);
  pthread_sigmask(SIG_BLOCK, &requests, &previous);
  thread_ = std::thread([this] { Run(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TWatchdog::~TWatchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  thread_.join();
}

bool TWatchdog::TakeCloseRequest() {
  Display* display = backend_.XDisplay();
  TCloseMatch match{XInternAtom(display, "WM_PROTOCOLS", False),
                    XInternAtom(display, "WM_DELETE_WINDOW", False),
                    XKeysymToKeycode(display, XK_Escape)};
  XEvent event;
  return XCheckIfEvent(display, &event, IsCloseRequest, reinterpret_cast<XPointer>(&match));
}

void TWatchdog::Run() {
  using TClock = std::chrono::steady_clock;
  std::uint64_t calls = KitCallsBegun();
  TClock::time_point since = TClock::now();
  bool shown = false;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_.wait_for(lock, Tick, [this] { return stopping_; })) {
    const TClock::time_point now = TClock::now();
    if (KitCallsBegun() != calls) {
      calls = KitCallsBegun();
      since = now;
      shown = false;
      continue;
    }
    if (now - since < Present) continue;
    // A kit call in progress (a long wait, a box) is the program's own business.
    const std::unique_lock<std::mutex> kit = TryHoldKit();
    if (!kit.owns_lock()) continue;
    if (!shown) {
      backend_.ShowPending();
      XFlush(backend_.XDisplay());
      shown = true;
    }
    if (now - since >= Unresponsive && TakeCloseRequest()) {
      const char* line = EndingRow(TEnding::NotResponding).Line;
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
      std::_Exit(EndingRow(TEnding::NotResponding).ExitStatus);
    }
  }
}
