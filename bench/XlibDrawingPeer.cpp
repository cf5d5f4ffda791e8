// The raw Xlib peer that draws: figuren's five figures drawn by the X server itself with
// XDrawArc, XDrawRectangle and XDrawLines on the first exposure, in a maximised window whose
// white background the server paints; no image of its own, nothing computed on the client. The
// floor of a start: what a native program that leaves all drawing to the server pays until its
// picture is up. Its pixels are the server's, not figuren's, so the benchmark learns them from a
// first start. It sleeps in XNextEvent.
#include <X11/Xlib.h>

#include <cstdio>

#include "PeerWindow.h"

namespace {
// The scene of figuren's window: the small circle selected (red, three pixels wide), the large
// circle, the rectangle, the triangle and the square in black.
void DrawScene(Display* display, Window window, GC gc) {
  const int screen = DefaultScreen(display);
  XSetForeground(display, gc, BlackPixel(display, screen));
  XSetLineAttributes(display, gc, 1, LineSolid, CapButt, JoinMiter);
  XDrawArc(display, window, gc, 200, 100, 200, 200, 0, 360 * 64);
  XDrawRectangle(display, window, gc, 400, 50, 150, 50);
  XPoint triangle[] = {{200, 300}, {200, 400}, {300, 400}, {200, 300}};
  XDrawLines(display, window, gc, triangle, 4, CoordModeOrigin);
  XDrawRectangle(display, window, gc, 430, 300, 100, 100);
  XSetForeground(display, gc, 0xFF0000);
  XSetLineAttributes(display, gc, 3, LineSolid, CapButt, JoinMiter);
  XDrawArc(display, window, gc, 50, 50, 100, 100, 0, 360 * 64);
  XFlush(display);
}
}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("xlib_drawing_peer: cannot open the display\n", stderr);
    return 1;
  }
  Window window = OpenPeerWindow(display);
  GC gc = XCreateGC(display, window, 0, nullptr);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) DrawScene(display, window, gc);
  }
}
