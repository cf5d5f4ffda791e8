// A key stroke sent straight through the X server's XTest extension, with no tool to start in
// between: for timing what follows it. Kept apart, since Xlib's macros clash with our names.
#pragma once

#include <string>

// keyName as X names keysyms ("Left", "a"); false when the display or the key is unknown.
bool StrikeKey(const std::string& display, const std::string& keyName);
