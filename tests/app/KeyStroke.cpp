// XTest key strokes for the desktop tests.
#include "KeyStroke.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Opens its own connection for one press and release. A key with no keycode leaves code 0, so
// nothing is sent, but the connection is still closed before false comes back.
bool StrikeKey(const std::string& display, const std::string& keyName) {
  Display* connection = XOpenDisplay(display.c_str());
  if (!connection) return false;
  const KeySym key = XStringToKeysym(keyName.c_str());
  const KeyCode code = key == NoSymbol ? 0 : XKeysymToKeycode(connection, key);
  if (code != 0) {
    XTestFakeKeyEvent(connection, code, True, CurrentTime);
    XTestFakeKeyEvent(connection, code, False, CurrentTime);
    XFlush(connection);
  }
  XCloseDisplay(connection);
  return code != 0;
}
