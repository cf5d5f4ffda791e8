// The test's own Xlib client.
#include "XProbe.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <stdexcept>

namespace {
// Gives the items of a 32-bit property, at most 1024 of them. The result is empty when the
// property is absent, has another format or the window is gone, so callers check the size before
// they index.
std::vector<long> LongProperty(Display* display, Window window, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands over 32-bit items as an array of long, even where long has 64 bits.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  // Data can be set even when the format was not the wanted one, so it is freed outside the
  // branch.
  if (data) XFree(data);
  return items;
}

// Searches depth first, a window before its children, for an exact title. It has to go below the
// root's children because a window manager may put the program's window inside its frame.
Window FindByTitle(Display* display, Window under, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, under, &name) && name) {
    const bool match = title == name;
    XFree(name);
    if (match) return under;
  }
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  // A window that vanished during the search only ends its own branch; the caller goes on with the
  // next sibling.
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned i = 0; i < count && !found; ++i) found = FindByTitle(display, children[i], title);
  if (children) XFree(children);
  return found;
}

// Windows vanish under a probe's feet (a box closing); that is no reason to stop the test.
int IgnoreXError(Display*, XErrorEvent*) {
  // Xlib ignores this value. Returning at all is what matters, since the default handler ends the
  // process; the failed call then reports failure to its caller.
  return 0;
}
}  // namespace

TXProbe::TXProbe(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (!display_) throw std::runtime_error("cannot open display " + display);
  // The handler holds for the whole process, not just for this connection.
  XSetErrorHandler(IgnoreXError);
}

TXProbe::~TXProbe() {
  XCloseDisplay(display_);
}

// Repeats the search until the title turns up or the time is over. The result is the last
// attempt's, so 0 means not found.
unsigned long TXProbe::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
  Window found = None;
  Eventually([&] { return (found = FindByTitle(display_, DefaultRootWindow(display_), title)); },
             timeout);
  return found;
}

// True for an unmapped window too, unlike IsShown.
bool TXProbe::Exists(unsigned long window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) != 0;
}

std::string TXProbe::Title(unsigned long window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display_, window, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

TRect TXProbe::ClientBounds(unsigned long window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return {};
  int x = 0, y = 0;
  Window child = None;
  // The attributes give a position relative to the parent, which may be a frame, so the window's
  // own origin is translated to root coordinates instead.
  XTranslateCoordinates(display_, window, attributes.root, 0, 0, &x, &y, &child);
  return {x, y, x + attributes.width, y + attributes.height};
}

// Climbs from parent to parent until the next one is the root: client, container, frame gives the
// frame. An unframed window is its own top level, and a failed query ends the climb where it
// stands.
unsigned long TXProbe::TopLevel(unsigned long window) {
  for (;;) {
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

bool TXProbe::IsFramed(unsigned long window) {
  return TopLevel(window) != window;
}

// Prefers the extents the window manager publishes, then the outermost window's geometry, and
// falls back to the client area when there is no frame.
TRect TXProbe::FrameBounds(unsigned long window) {
  const TRect client = ClientBounds(window);
  const std::vector<long> e = LongProperty(display_, window, "_NET_FRAME_EXTENTS");
  if (e.size() != 4) {
    // A window manager without the conventions: its frame window, border included.
    const unsigned long frame = TopLevel(window);
    XWindowAttributes a;
    if (frame == window || !XGetWindowAttributes(display_, frame, &a)) return client;
    // Width and height leave out the border, while x and y are its outer corner: x 10, width 300
    // and border 2 end at 314.
    return {a.x, a.y, a.x + a.width + 2 * a.border_width, a.y + a.height + 2 * a.border_width};
  }
  // The extents come as left, right, top, bottom, hence the indexes 0, 2, 1, 3. Client 5, 25,
  // 1275, 1019 with extents 5, 5, 25, 5 gives 0, 0, 1280, 1024.
  return {client.Left - static_cast<std::int32_t>(e[0]),
          client.Top - static_cast<std::int32_t>(e[2]),
          client.Right + static_cast<std::int32_t>(e[1]),
          client.Bottom + static_cast<std::int32_t>(e[3])};
}

// Both directions must be set; a window maximised only in height does not count.
bool TXProbe::IsMaximized(unsigned long window) {
  const Atom vert = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horz = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  bool hasVert = false, hasHorz = false;
  for (long atom : LongProperty(display_, window, "_NET_WM_STATE")) {
    hasVert |= static_cast<Atom>(atom) == vert;
    hasHorz |= static_cast<Atom>(atom) == horz;
  }
  return hasVert && hasHorz;
}

std::vector<std::string> TXProbe::AtomNames(unsigned long window, const std::string& property) {
  std::vector<std::string> names;
  for (long atom : LongProperty(display_, window, property.c_str())) {
    char* name = XGetAtomName(display_, static_cast<Atom>(atom));
    if (name) names.emplace_back(name);
    if (name) XFree(name);
  }
  return names;
}

unsigned long TXProbe::TransientFor(unsigned long window) {
  Window owner = None;
  return XGetTransientForHint(display_, window, &owner) ? owner : 0;
}

// Gives "name/class", or an empty string when the hint is not set. Xlib allocates both parts, so
// they are copied before being freed.
std::string TXProbe::WindowClass(unsigned long window) {
  XClassHint hint{};
  if (!XGetClassHint(display_, window, &hint)) return {};
  const std::string text = std::string(hint.res_name) + "/" + hint.res_class;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return text;
}

// Viewable means that the window and all its ancestors are mapped, so a window in an unmapped
// frame is not shown. One merely covered by others still is.
bool TXProbe::IsShown(unsigned long window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

TSize TXProbe::ScreenSize() {
  return {DisplayWidth(display_, DefaultScreen(display_)),
          DisplayHeight(display_, DefaultScreen(display_))};
}

TRect TXProbe::WorkArea() {
  const std::vector<long> area =
      LongProperty(display_, DefaultRootWindow(display_), "_NET_WORKAREA");
  // Without a window manager that publishes the area, the whole screen counts.
  if (area.size() < 4) return {0, 0, ScreenSize().Width, ScreenSize().Height};
  // The property holds x, y, width, height for each desktop, and the first desktop is taken: 0,
  // 30, 1280, 994 becomes 0, 30, 1280, 1024.
  return {static_cast<std::int32_t>(area[0]), static_cast<std::int32_t>(area[1]),
          static_cast<std::int32_t>(area[0] + area[2]),
          static_cast<std::int32_t>(area[1] + area[3])};
}

// Puts up a dock panel that lives as long as this connection. Its type and struts are set before
// it is mapped, because a window manager looks at them when the window appears.
void TXProbe::ReserveTop(std::int32_t height) {
  const TSize screen = ScreenSize();
  const Window panel = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0,
                                           static_cast<unsigned>(screen.Width),
                                           static_cast<unsigned>(height), 0, 0, 0x808080);
  const Atom dock = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  // Item 2 is the space at the top; items 8 and 9 are the first and last column it spans, the last
  // one included, hence width - 1.
  const long strut[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, screen.Width - 1, 0, 0};
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(strut),
                  12);
  XChangeProperty(display_, panel, XInternAtom(display_, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
  XMapWindow(display_, panel);
  XSync(display_, False);
  // The window manager answers in its own time, so wait until the work area starts below the
  // panel.
  Eventually([&] { return WorkArea().Top == height; });
}

// Gives the colours row by row, with x, y at index y * width + x. The result is empty when the
// server refuses the read, as for a hidden window.
std::vector<TColor> TXProbe::Pixels(unsigned long window, const TRect& rect) {
  std::vector<TColor> pixels;
  XImage* image =
      XGetImage(display_, window, rect.Left, rect.Top, static_cast<unsigned>(rect.Width()),
                static_cast<unsigned>(rect.Height()), AllPlanes, ZPixmap);
  if (!image) return pixels;
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    // Shifts the channel down to bit 0 without scaling it, so full colours need masks eight bits
    // wide.
    return static_cast<TColor>((pixel & mask) >> std::countr_zero(mask)) & 0xFF;
  };
  for (int y = 0; y < rect.Height(); ++y) {
    for (int x = 0; x < rect.Width(); ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Red goes into the low byte: with red in the top byte of the three, pixel 0x123456 becomes
      // 0x563412.
      pixels.push_back(channel(pixel, image->red_mask) | channel(pixel, image->green_mask) << 8 |
                       channel(pixel, image->blue_mask) << 16);
    }
  }
  XDestroyImage(image);
  return pixels;
}

TColor TXProbe::Pixel(unsigned long window, std::int32_t x, std::int32_t y) {
  const std::vector<TColor> pixels = Pixels(window, {x, y, x + 1, y + 1});
  return pixels.empty() ? clInvalid : pixels[0];
}

unsigned long TXProbe::Cover(const TRect& rect) {
  XSetWindowAttributes attributes{};
  // Keeps the window manager from framing or moving the cover, so it lies exactly on the
  // rectangle.
  attributes.override_redirect = True;
  attributes.background_pixel = 0;
  const Window cover = XCreateWindow(
      display_, DefaultRootWindow(display_), rect.Left, rect.Top,
      static_cast<unsigned>(rect.Width()), static_cast<unsigned>(rect.Height()), 0, CopyFromParent,
      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display_, cover);
  XSync(display_, False);
  return cover;
}

void TXProbe::Uncover(unsigned long cover) {
  XDestroyWindow(display_, cover);
  XSync(display_, False);
}

// Gives each symbol the keyboard lacks a keycode that has none, searching from the highest code
// down.
void TXProbe::MapKeys(const std::vector<std::string>& keysymNames) {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* map =
      XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
  int spare = last;
  for (const std::string& name : keysymNames) {
    const KeySym symbol = XStringToKeysym(name.c_str());
    if (XKeysymToKeycode(display_, symbol)) continue;
    // The map has perCode entries for each keycode: with first 8 and perCode 7, code 10 starts at
    // entry 14. A code is free only if its whole row is empty.
    const auto unused = [&](int code) {
      for (int i = 0; i < perCode; ++i)
        if (map[(code - first) * perCode + i] != NoSymbol) return false;
      return true;
    };
    while (spare >= first && !unused(spare)) --spare;
    // With no free keycode left, the remaining names stay unmapped and no error is raised.
    if (spare < first) break;
    KeySym lower = NoSymbol, upper = NoSymbol;
    XConvertCase(symbol, &lower, &upper);
    KeySym pair[2] = {lower, upper};
    // Lower case goes to the plain key and upper case to the shifted one. The step down matters:
    // map is a snapshot, where the code just used still looks free.
    XChangeKeyboardMapping(display_, spare--, 2, pair, 1);
  }
  XFree(map);
  XSync(display_, False);
}

// Must run before BellRang, which needs the event base stored here. The sync makes sure the server
// knows of the selection before a test goes on to cause a bell.
void TXProbe::WatchBell() {
  int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display_, &opcode, &xkbEventBase_, &error, &major, &minor)) return;
  XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(display_, False);
}

bool TXProbe::BellRang(std::chrono::milliseconds timeout) {
  return Eventually(
      [&] {
        // Reads only what has already arrived, so it does not block. Other events are dropped, and
        // bells after the first stay queued for the next call.
        while (XPending(display_)) {
          XEvent event;
          XNextEvent(display_, &event);
          // Xkb events share one event type; the inner type tells a bell from the others.
          if (event.type == xkbEventBase_ &&
              reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbBellNotify)
            return true;
        }
        return false;
      },
      timeout);
}
