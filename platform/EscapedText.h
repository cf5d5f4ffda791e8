// Outside text (a script, a cases file, a file name, the program's name, an environment value) as
// a message shows it: what a terminal would take for a command or cannot show is written out as
// \xNN. Every name and value a program or tool prints from outside goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends at most maxBytes of text to out: valid UTF-8 characters as they are; control
// characters (C0, DEL and C1), the bidirectional controls (U+061C, U+200E, U+200F, U+202A to
// U+202E, U+2066 to U+2069), bytes that are no part of valid UTF-8, backslashes and the quote
// character as \xNN. A character is never cut. Returns false when some of the text was left out.
bool AppendEscaped(std::string& out, std::string_view text, char quote,
                   std::size_t maxBytes = std::string_view::npos);
// The whole text so escaped, for a name or value printed as it is (no quote character).
std::string Escaped(std::string_view text);
