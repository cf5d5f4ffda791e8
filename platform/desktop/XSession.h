// The desktop backend's connection to the X server and the window manager's conventions it uses
// (EWMH): the work area, a window's frame and its maximised and minimised state.
#pragma once

#include <string>

#include "XlibFltk.h"
#include "platform/Types.h"

// Opens the display named by DISPLAY and hands it to FLTK, with error handlers that turn a lost
// server into a request to end (TEnding::LostDisplay). Without a display: one clear line, exit 1.
Display* OpenDisplay();
// The display's name, as DISPLAY gave it.
const std::string& DisplayName();

// How many X protocol errors the server reported so far; a caller that may provoke one compares
// the count around an XSync.
unsigned long XErrorCount();

// The sizes of the window manager's frame around a client window.
struct TFrameExtents {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
};

struct TWindowManagerState {
  bool Maximized = false;
  bool Minimized = false;
};

// True when an EWMH window manager runs (its _NET_SUPPORTING_WM_CHECK window is alive).
bool HasWindowManager(Display* display);
// True when any window manager runs, EWMH or not: someone redirects the root's children.
bool HasAnyWindowManager(Display* display);
// True when a window manager has taken the window in (it set the window's WM_STATE).
bool IsManaged(Display* display, Window window);
// The first monitor of the screen.
TRect PrimaryScreen(Display* display);
// _NET_WORKAREA of the current desktop within the primary screen; the screen without one.
TRect WorkArea(Display* display);
// _NET_FRAME_EXTENTS, or for a window manager without it the frame window around ours; none
// before the window manager has framed the window.
TFrameExtents FrameExtents(Display* display, Window window);
// The frame the window manager would give a new window, asked of it before there is one to
// frame (_NET_REQUEST_FRAME_EXTENTS); none when it does not answer.
TFrameExtents FrameExtentsOfNewWindow(Display* display);
TWindowManagerState WindowManagerState(Display* display, Window window);
// Marks a window that no window manager has taken in yet as maximised (its _NET_WM_STATE).
void SetMaximizedBeforeManaged(Display* display, Window window);
// Asks the window manager to maximise a mapped window or to undo it.
void RequestMaximized(Display* display, Window window, bool maximized);
// The window's frame in root coordinates: its client area grown by the frame extents, or
// without them the client area alone.
TRect OuterBounds(Display* display, Window window, bool withFrame = true);
