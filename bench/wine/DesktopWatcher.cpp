// Key strokes and reads of the desktop through the benchmark's own X connection.
#include "DesktopWatcher.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "ServerPixels.h"

// Holds one X connection from construction to destruction, shared by strokes and reads. Opening it
// can fail and leave null, so callers check Ready before Strike or Read.
TDesktopWatcher::TDesktopWatcher(const std::string& display)
    : display_(XOpenDisplay(display.c_str())) {}

TDesktopWatcher::~TDesktopWatcher() {
  if (display_) XCloseDisplay(display_);
}

void TDesktopWatcher::Strike(const char* keyName) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  // Xlib buffers requests; flushing sends press and release without waiting for a reply.
  XFlush(display_);
}

std::vector<TColor> TDesktopWatcher::Read(unsigned long window, const TRect& rect) {
  return ServerPixels(display_, window, rect);
}
