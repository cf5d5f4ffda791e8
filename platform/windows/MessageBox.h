// The platform's message box on Windows: the system's own box with the caption, the text, the
// icon of the kind and one OK button, its frame at the asked screen position, or centred on its
// owner's inside where a coordinate is negative; one asked over its owner's window stays whole
// inside it. Modal to its owner.
#pragma once

#include <windows.h>

#include "platform/Backend.h"

// Returns once the user has closed the box; owner may be null.
void RunMessageBox(HWND owner, const TMessageBoxRequest& request);
