// What the fuzz targets of text parsers check in their messages: each names the file and a line
// of it, gives a reason, and holds no raw control bytes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/TextFile.h"

inline void Expect(bool holds, const char* what, std::string_view about) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s: %.*s\n", what, static_cast<int>(about.size()), about.data());
  std::abort();
}

inline bool IsPrintable(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

inline std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (; !text.empty(); ++lines) NextLine(text);
  return lines;
}

// The message reads "FILE:LINE: reason", LINE one of the file's lines, without raw control bytes.
inline void CheckLineMessage(std::string_view message, std::string_view fileName,
                             std::size_t lines) {
  Expect(IsPrintable(message), "a message holds raw control bytes", message);
  Expect(
      message.substr(0, fileName.size()) == fileName && message.substr(fileName.size(), 1) == ":",
      "a message does not name the file", message);
  const std::string_view rest = message.substr(fileName.size() + 1);
  const std::size_t colon = rest.find(": ");
  Expect(colon != std::string_view::npos && colon > 0 && colon + 2 < rest.size(),
         "a message has no line or no reason", message);
  std::size_t line = 0;
  for (const char c : rest.substr(0, colon)) {
    Expect(c >= '0' && c <= '9' && line <= lines, "a message names no line of the file", message);
    line = line * 10 + static_cast<std::size_t>(c - '0');
  }
  Expect(line >= 1 && line <= lines, "a message names no line of the file", message);
}
