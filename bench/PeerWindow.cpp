// The raw Xlib peers' window.
#include "PeerWindow.h"

#include <X11/Xatom.h>

#include "PeerScene.h"

// Creates the window, sets its properties and event mask, and maps it last, so that the window
// manager finds the maximised state when it handles the map request. The caller keeps the display
// open and owns the window.
Window OpenPeerWindow(Display* display) {
  const int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                      static_cast<unsigned>(DisplayWidth(display, screen)),
                                      static_cast<unsigned>(DisplayHeight(display, screen)), 0, 0,
                                      WhitePixel(display, screen));
  XStoreName(display, window, PeerCaption);
  const Atom states[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                         XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  // Format 32 makes Xlib read an array of longs, which is what Atom is, even where a long has 64
  // bits.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(states), 2);
  // Selected before mapping, or the first exposure could be missed.
  XSelectInput(display, window, ExposureMask | KeyPressMask | StructureNotifyMask);
  XMapWindow(display, window);
  return window;
}
