// The platform's message box on FLTK's widgets (FLTK's own boxes cannot be placed): the caption,
// the text, the error icon for mtError and no icon otherwise, and one OK button that Enter, Space
// and Esc press too. With its frame's top-left corner at the asked position where a coordinate is
// not negative, otherwise centred on its owner's inside (the screen without an owner). Modal: it
// returns once the user has closed it. A dialog window of the owner's (None for a box without a
// window), its text drawn by the kit.
#pragma once

#include "XSession.h"
#include "platform/Backend.h"

// The box is placed as if in the given frame, the one the window manager announced for new
// windows, and placed again once shown if its frame differs.
void RunMessageBox(Display* display, const TMessageBoxRequest& request, const TFrameExtents& frame,
                   Window owner);
