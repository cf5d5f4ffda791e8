// Scripts of user input for headless runs: plain text, one event a line (SCRIPTS.md has the
// format). Parsing checks the whole script before anything runs and never fails on any bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessInput.h"

// One input entry and the script line it came from.
struct TScriptStep {
  TInput Input;
  int Line = 0;
};

struct TScript {
  // The `screen` line's size, if there was one.
  std::optional<TSize> Screen;
  std::vector<TScriptStep> Steps;
  // Where the `snapshot-at-end` lines write the picture the program leaves when it ends.
  std::vector<std::string> EndSnapshots;
  // One message per bad line, "FILE:LINE: what is wrong"; the script is usable when empty.
  std::vector<std::string> Errors;
};

// The largest screen side a script may ask for.
constexpr std::int32_t MaxScreenSide = 8192;
// The longest wait a script may ask for, in message pumps.
constexpr std::int64_t MaxWait = 1000000;
// The longest wait for the program's clock, in milliseconds: the longest Wait a program can ask.
constexpr std::int64_t MaxWaitMilliseconds = 2147483647;

// fileName names the script in the error messages.
TScript ParseScript(std::string_view text, std::string_view fileName);
// Reads and parses the file; one that cannot be read is a single error.
TScript ReadScript(const std::string& path);
