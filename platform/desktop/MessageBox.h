// The platform's message box on FLTK's widgets (FLTK's own boxes cannot be placed): the caption,
// the text, the error icon for mtError and no icon otherwise, and one OK button that Enter, Space
// and Esc press too. Centred on the screen, or with its frame's top-left corner at the asked
// position where a coordinate is not negative. Modal: it returns once the user has closed it.
#pragma once

#include "XSession.h"
#include "platform/Backend.h"

// The box is placed in the frame the window manager says it will give it, and placed again
// once shown if the frame differs.
void RunMessageBox(Display* display, const TMessageBoxRequest& request);
