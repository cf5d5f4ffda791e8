// The raw Xlib peer: a program as a native X client would write it, showing figuren's scene in a
// maximised window and moving the small circle with the arrow keys. It asks the window manager
// for the maximised state before mapping, lets the server paint the white background, puts the
// scene once on the first exposure and only the circle's area after a key (the two pictures the
// benchmark alternates between), and sleeps in XNextEvent in between.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "PeerScene.h"
#include "PeerWindow.h"

namespace {
// 0x00BBGGRR to 24-bit TrueColor pixels 0x00RRGGBB, the benchmarks' screen.
std::vector<std::uint32_t> Pixels(const std::vector<TColor>& colors) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(colors.size());
  for (TColor c : colors) pixels.push_back((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  return pixels;
}

void Put(Display* display, Window window, GC gc, const TRect& rect,
         std::vector<std::uint32_t>& pixels) {
  XImage* image =
      XCreateImage(display, DefaultVisual(display, DefaultScreen(display)), 24, ZPixmap, 0,
                   reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(rect.Width()),
                   static_cast<unsigned>(rect.Height()), 32, 0);
  XPutImage(display, window, gc, image, 0, 0, rect.Left, rect.Top,
            static_cast<unsigned>(rect.Width()), static_cast<unsigned>(rect.Height()));
  image->data = nullptr;
  XDestroyImage(image);
  XFlush(display);
}
}  // namespace

int main() {
  const TPeerScene picture = LoadPeerScene(PEER_SCENE_FILE);
  std::vector<std::uint32_t> scene = Pixels(picture.Scene), home = Pixels(picture.CircleHome),
                             moved = Pixels(picture.CircleMoved);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("xlib_peer: cannot open the display\n", stderr);
    return 1;
  }
  Window window = OpenPeerWindow(display);
  GC gc = XCreateGC(display, window, 0, nullptr);
  bool drawn = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      Put(display, window, gc, PeerSceneArea, scene);
      drawn = true;
    } else if (event.type == KeyPress && drawn) {
      const KeySym key = XLookupKeysym(&event.xkey, 0);
      if (key != XK_Right && key != XK_Left) continue;
      Put(display, window, gc, PeerCircleArea, key == XK_Right ? moved : home);
    }
  }
}
