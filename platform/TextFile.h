// Text files given on a command line (scripts, cases files): read whole with the reason for any
// failure, and split into lines however the system that wrote them ends its lines.
#pragma once

#include <string>
#include <string_view>

// The whole file in 'text'. Empty on success, otherwise the reason in words (strerror's text);
// a folder is refused as one.
std::string ReadTextFile(const std::string& path, std::string& text);

// Takes the next line off the front of 'text', without its end: "\n", "\r\n" or a lone "\r".
std::string_view NextLine(std::string_view& text);
