// Outside text (a script, a cases file) as a message shows it: what a terminal would take for a
// command or cannot show is written out as \xNN.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends at most maxBytes of text to out: valid UTF-8 characters as they are; control
// characters (C0, DEL and C1), bytes that are no part of valid UTF-8, backslashes and the quote
// character as \xNN. A character is never cut. Returns false when some of the text was left out.
bool AppendEscaped(std::string& out, std::string_view text, char quote,
                   std::size_t maxBytes = std::string_view::npos);
