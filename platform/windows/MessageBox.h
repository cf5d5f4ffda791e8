// The platform's message box on Windows: the system's own box with the caption, the text, the
// icon of the kind and one OK button, placed at the asked screen position. Modal to its owner.
#pragma once

#include <windows.h>

#include "platform/Backend.h"

// Returns once the user has closed the box; owner may be null.
void RunMessageBox(HWND owner, const TMessageBoxRequest& request);
