// The atoms FLTK and the backend ask for while opening the display and showing the first window,
// interned in one round trip. Xlib keeps every atom it has interned, so their own XInternAtom
// calls afterwards are answered without asking the server (about forty round trips otherwise).
#pragma once

#include "XlibFltk.h"

void InternStartAtoms(Display* display);
