// The raw Xlib peers' window, made as a native X client makes it: the screen's size, white,
// under figuren's caption, maximised by asking the window manager before mapping.
#pragma once

#include <X11/Xlib.h>

// Mapped and selecting exposures, key presses and structure changes.
Window OpenPeerWindow(Display* display);
