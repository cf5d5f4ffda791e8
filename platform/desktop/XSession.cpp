// The X connection, its error handlers, and the EWMH properties the backend reads and requests.
#include "XSession.h"

#include "InputMethod.h"
#include "StartAtoms.h"
#include "platform/Endings.h"
#include "platform/EscapedText.h"

#include <X11/XKBlib.h>
#include <poll.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Upper limit on how long FrameExtentsOfNewWindow polls for an answer. A window manager that
// ignores the request costs the caller this whole delay on each call.
constexpr auto FrameRequestTimeout = std::chrono::milliseconds(250);

// Kept for OnXIoError, which needs the name once the connection is gone. OpenDisplay sets it
// before it connects.
std::string displayName;
// It only grows, so a caller that expects a possible error notes the value, makes its request,
// calls XSync and compares.
unsigned long errorCount = 0;

// Protocol errors are races with the window manager (a frame gone, a property being replaced),
// never a reason to end the run; the default handler would exit.
int OnXError(Display*, XErrorEvent*) {
  ++errorCount;
  return 0;
}

// The server went away: no further request can succeed, so the program is asked to end, and it
// unwinds and ends with the line of its ending (Endings.h). Xlib's own message and exit are left
// out; the requests made meanwhile return at once.
int OnXIoError(Display*) {
  return 0;
}
void OnXIoErrorExit(Display*, void*) {
  RequestEnding(TEnding::LostDisplay);
}

// The 32-bit items of a window property, empty when it is missing or of another format.
std::vector<long> LongProperty(Display* display, Window window, const char* name,
                               Atom type = AnyPropertyType) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // Reads at most 1024 items from the start; a longer property is cut there. When a type is given
  // and the property has another one, the server returns no items, so the result is empty as well.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 items as C longs, which take 8 bytes each on 64-bit Linux. Reading
    // them as 32-bit integers would split every item in two.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  // Xlib may have allocated data even when the format was not 32, so the release stands outside
  // the check.
  if (data) XFree(data);
  return items;
}

// Action 1 adds the two states and 0 removes them. Both travel in one message, so the window
// manager gets the vertical and the horizontal half of maximising as one request.
void SendStateMessage(Display* display, Window window, long action, const char* first,
                      const char* second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = action;
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, first, False));
  event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, second, False));
  event.xclient.data.l[3] = 1;  // from a normal application
  // The message goes to the root window, where the window manager listens through these two masks,
  // and names the window concerned in its own field.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureNotifyMask | SubstructureRedirectMask, &event);
}
}  // namespace

Display* OpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    std::fputs("malorix: no DISPLAY set\n", stderr);
    std::exit(1);
  }
  displayName = Escaped(name);
  // The watchdog's thread uses the connection too, while the program's thread is out of the kit.
  XInitThreads();
  // What FLTK does when it opens the display itself, so that the input method works.
  std::setlocale(LC_CTYPE, "");
  Display* display = XOpenDisplay(name);
  if (!display) {
    std::fprintf(stderr, "malorix: cannot open display \"%s\"\n", displayName.c_str());
    std::exit(1);
  }
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIoError);
  // A held key repeats as presses alone, not as releases and presses, so that a key counts as
  // held all the while (where the server cannot, a repeat's release and press arrive together).
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  XSetIOErrorExitHandler(display, OnXIoErrorExit, nullptr);
  InternStartAtoms(display);
  OpenFltkDisplayWithoutInputMethod(display);
  return display;
}

const std::string& DisplayName() {
  return displayName;
}

unsigned long XErrorCount() {
  return errorCount;
}

// The root's property names a child window, and that child must carry the same property naming
// itself. If the child is gone, the second read raises a protocol error, which OnXError counts,
// and comes back empty, so the answer is false.
bool HasWindowManager(Display* display) {
  const Window root = DefaultRootWindow(display);
  const std::vector<long> check = LongProperty(display, root, "_NET_SUPPORTING_WM_CHECK");
  if (check.size() != 1) return false;
  // A window manager that died leaves the root property behind, but not its own window's.
  const Window child = static_cast<Window>(check[0]);
  const std::vector<long> echo = LongProperty(display, child, "_NET_SUPPORTING_WM_CHECK");
  return echo.size() == 1 && static_cast<Window>(echo[0]) == child;
}

bool HasAnyWindowManager(Display* display) {
  XWindowAttributes root;
  // all_event_masks joins the selections of all clients. X lets only one client at a time select
  // SubstructureRedirect on a window, and on the root that client is the window manager.
  return XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
         (root.all_event_masks & SubstructureRedirectMask);
}

namespace {
// The window's ancestor that is a child of the root: the window manager's frame, or the window.
Window TopLevelOf(Display* display, Window window) {
  // Climbs one parent at a time: for a client inside a holder inside a frame on the root, it
  // returns the frame. A failed query ends the climb at the window reached so far.
  for (;;) {
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

// A window's outer bounds, its border included, in root coordinates.
TRect RootBounds(Display* display, Window window) {
  XWindowAttributes a;
  // A window that no longer exists gives an empty rectangle.
  if (!XGetWindowAttributes(display, window, &a)) return {};
  int x = 0, y = 0;
  Window child = None;
  // The translated point is the corner inside the border, and the width leaves the border out too.
  // With x = 100, width 300 and border 2, the bounds run from 98 to 402.
  XTranslateCoordinates(display, window, a.root, 0, 0, &x, &y, &child);
  return {x - a.border_width, y - a.border_width, x + a.width + a.border_width,
          y + a.height + a.border_width};
}
}  // namespace

bool IsManaged(Display* display, Window window) {
  // Only the presence of the property counts; the state stored in it is not read.
  return !LongProperty(display, window, "WM_STATE").empty();
}

TRect PrimaryScreen(Display*) {
  int x = 0, y = 0, w = 0, h = 0;
  Fl::screen_xywh(x, y, w, h, 0);
  return {x, y, x + w, y + h};
}

TRect WorkArea(Display* display) {
  const TRect screen = PrimaryScreen(display);
  const Window root = DefaultRootWindow(display);
  const std::vector<long> area = LongProperty(display, root, "_NET_WORKAREA", XA_CARDINAL);
  const std::vector<long> current = LongProperty(display, root, "_NET_CURRENT_DESKTOP");
  // The property holds x, y, width and height for each desktop in turn. Desktop 2 therefore starts
  // at item 8 and needs at least 12 items; with fewer, the whole screen is used. Without a current
  // desktop the first one is taken.
  const std::size_t desktop = current.size() == 1 ? static_cast<std::size_t>(current[0]) : 0;
  if (area.size() < 4 * (desktop + 1)) return screen;
  const long* a = area.data() + 4 * desktop;
  const TRect work =
      TRect{static_cast<std::int32_t>(a[0]), static_cast<std::int32_t>(a[1]),
            static_cast<std::int32_t>(a[0] + a[2]), static_cast<std::int32_t>(a[1] + a[3])}
          .Intersect(screen);
  // A work area that lies wholly outside the primary screen leaves nothing after clipping, and an
  // empty area would be no use for placing windows.
  return work.IsEmpty() ? screen : work;
}

TFrameExtents FrameExtents(Display* display, Window window) {
  const std::vector<long> e = LongProperty(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // The property lists left, right, top, bottom, the same order as the fields of TFrameExtents.
  if (e.size() == 4) {
    return {static_cast<std::int32_t>(e[0]), static_cast<std::int32_t>(e[1]),
            static_cast<std::int32_t>(e[2]), static_cast<std::int32_t>(e[3])};
  }
  const Window frame = TopLevelOf(display, window);
  // A window that is its own top level has no frame around it. Under an EWMH window manager the
  // missing property is taken as no frame, and the window tree is not measured.
  if (frame == window || HasWindowManager(display)) return {};
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a)) return {};
  const TRect outer = RootBounds(display, frame);
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, a.root, 0, 0, &x, &y, &child);
  // Each side is the gap between the frame's outer edge and the client area. A frame from 100 to
  // 410 around a client at x = 105 with width 300 gives 5 on the left and 410 - 405 = 5 on the
  // right.
  return {x - outer.Left, outer.Right - (x + a.width), y - outer.Top,
          outer.Bottom - (y + a.height)};
}

TFrameExtents FrameExtentsOfNewWindow(Display* display) {
  if (!HasWindowManager(display)) return {};
  const Window root = DefaultRootWindow(display);
  const Window trial = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  // The answer is a property of the window: its change wakes the wait below at once.
  XSelectInput(display, trial, PropertyChangeMask);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = trial;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  std::vector<long> extents;
  const auto deadline = std::chrono::steady_clock::now() + FrameRequestTimeout;
  while ((extents = LongProperty(display, trial, "_NET_FRAME_EXTENTS", XA_CARDINAL)).size() != 4 &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 2);
  }
  XDestroyWindow(display, trial);
  if (extents.size() != 4) return {};
  return {static_cast<std::int32_t>(extents[0]), static_cast<std::int32_t>(extents[1]),
          static_cast<std::int32_t>(extents[2]), static_cast<std::int32_t>(extents[3])};
}

TWindowManagerState WindowManagerState(Display* display, Window window) {
  const Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
  bool hasVert = false, hasHorz = false;
  TWindowManagerState state;
  for (long item : LongProperty(display, window, "_NET_WM_STATE", XA_ATOM)) {
    const Atom atom = static_cast<Atom>(item);
    hasVert |= atom == vert;
    hasHorz |= atom == horz;
    state.Minimized |= atom == hidden;
  }
  // A window stretched along one axis only does not count as maximised.
  state.Maximized = hasVert && hasHorz;
  return state;
}

void SetMaximizedBeforeManaged(Display* display, Window window) {
  const Atom states[2] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                          XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
  // The items are passed as an array of Atom because Xlib expects longs for format 32. Replace
  // mode discards any other states the property held.
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(states), 2);
}

void RequestMaximized(Display* display, Window window, bool maximized) {
  SendStateMessage(display, window, maximized ? 1 : 0, "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_MAXIMIZED_HORZ");
  // This is only a request: the window manager decides, and WindowManagerState shows the outcome
  // later. The flush sends it now instead of with some later request.
  XFlush(display);
}

TRect OuterBounds(Display* display, Window window, bool withFrame) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return {};
  int x = 0, y = 0;
  Window child = None;
  // The position in the attributes is relative to the parent, which is the frame once the window
  // has been framed, so the server is asked for root coordinates.
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
  const TFrameExtents e = withFrame ? FrameExtents(display, window) : TFrameExtents{};
  return {x - e.Left, y - e.Top, x + attributes.width + e.Right, y + attributes.height + e.Bottom};
}
