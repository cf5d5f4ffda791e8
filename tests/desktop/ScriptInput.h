// A scripted run's user input as xdotool gives it on an X server: the same steps for a window
// whose client area lies at a place on the screen, so that its pixels can be compared with the
// scripted run's snapshots.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

// xdotool's arguments for one line of a script (press, move, release, key, keydown, keyup,
// wheel) for a client area at that place on the screen; none for a line that is no input.
std::vector<std::string> XdotoolArguments(const std::string& line, const TRect& client);
