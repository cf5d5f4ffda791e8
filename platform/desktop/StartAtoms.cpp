// The start's atoms in one request.
#include "StartAtoms.h"

#include <iterator>

namespace {
// FLTK's, in the order it asks for them when it opens the display and maps a window, then ours.
const char* const Names[] = {"WM_DELETE_WINDOW",
                             "WM_PROTOCOLS",
                             "_MOTIF_WM_HINTS",
                             "TARGETS",
                             "CLIPBOARD",
                             "TIMESTAMP",
                             "PRIMARY_TIMESTAMP",
                             "CLIPBOARD_TIMESTAMP",
                             "XdndAware",
                             "XdndSelection",
                             "XdndEnter",
                             "XdndTypeList",
                             "XdndPosition",
                             "XdndLeave",
                             "XdndDrop",
                             "XdndStatus",
                             "XdndActionCopy",
                             "XdndFinished",
                             "text/uri-list",
                             "text/plain;charset=UTF-8",
                             "text/plain;charset=utf-8",
                             "text/plain",
                             "TEXT",
                             "COMPOUND_TEXT",
                             "UTF8_STRING",
                             "image/bmp",
                             "image/png",
                             "INCR",
                             "_NET_WM_PID",
                             "_NET_WM_NAME",
                             "_NET_WM_ICON_NAME",
                             "_NET_SUPPORTING_WM_CHECK",
                             "_NET_WM_STATE",
                             "_NET_WM_STATE_FULLSCREEN",
                             "_NET_WM_FULLSCREEN_MONITORS",
                             "_NET_WORKAREA",
                             "_NET_WM_ICON",
                             "_NET_ACTIVE_WINDOW",
                             "_NET_WM_STATE_MAXIMIZED_VERT",
                             "_NET_WM_STATE_MAXIMIZED_HORZ",
                             "_NET_WM_STATE_HIDDEN",
                             "WM_STATE",
                             "_NET_CURRENT_DESKTOP",
                             "_NET_FRAME_EXTENTS",
                             "_NET_REQUEST_FRAME_EXTENTS"};
}  // namespace

// Works only through its side effect on Xlib's per-display atom cache, so it has to run on the
// same connection and before the code it is meant to speed up: OpenDisplay calls it just ahead of
// handing the display to FLTK. A name left out of the table breaks nothing, as its later
// XInternAtom asks the server itself.
void InternStartAtoms(Display* display) {
  // XInternAtoms writes one atom per name here, so the length is taken from the table and grows
  // with it. The values are dropped on return; later callers look atoms up by name.
  Atom atoms[std::size(Names)];
  // False creates the names the server does not know yet, where True would give None for them. The
  // cast only satisfies Xlib's non-const parameter; the names are read, not written.
  XInternAtoms(display, const_cast<char**>(Names), static_cast<int>(std::size(Names)), False,
               atoms);
}
