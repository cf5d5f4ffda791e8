// Scripts of user input for headless runs: plain text, one event a line (SCRIPTS.md has the
// format). Parsing checks the whole script before anything runs and never fails on any bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessInput.h"

// Where a script line's input entries begin in TScript::Inputs.
struct TScriptLine {
  std::size_t First = 0;
  int Line = 0;
  // A `wait` line, whose one entry is the wait.
  bool Wait = false;
};

struct TScript {
  // The `screen` line's size, if there was one.
  std::optional<TSize> Screen;
  // The `seed` line's starting seed of the kit's random numbers, if there was one.
  std::optional<std::uint32_t> Seed;
  // Every input entry, in order; held once: a run moves them to the backend.
  std::deque<TInput> Inputs;
  // One per line that gave input, in order: its entries run from First to the next one's First.
  std::vector<TScriptLine> Lines;
  // Where the `snapshot-at-end` lines write the picture the program leaves when it ends.
  std::vector<std::string> EndSnapshots;
  // One message per bad line, "FILE:LINE: what is wrong"; the script is usable when empty. Only
  // the first MaxKeptErrors are kept; MoreErrors counts the rest.
  std::vector<std::string> Errors;
  std::size_t MoreErrors = 0;

  // The line that gave input entry i.
  int LineOf(std::size_t i) const;
};

// The largest screen side a script may ask for.
constexpr std::int32_t MaxScreenSide = 8192;
// The longest wait a script may ask for, in message pumps.
constexpr std::int64_t MaxWait = 1000000;
// The most notches a `wheel` line may turn either way.
constexpr std::int64_t MaxWheel = 1000000;
// The longest wait for the program's clock, in milliseconds: the longest Wait a program can ask.
constexpr std::int64_t MaxWaitMilliseconds = 2147483647;

// The longest script line, its end not counted, and the largest script, in bytes: reading stops
// at the first byte beyond either, or at a NUL byte, so no bound is ever exceeded in memory.
constexpr std::size_t MaxScriptLine = 1 << 20;
constexpr std::size_t MaxScriptSize = 16 << 20;

// The shortest and longest time between a recording's frames, in milliseconds: browsers show
// shorter frames longer than asked.
constexpr std::int64_t MinRecordEvery = 20;
constexpr std::int64_t MaxRecordEvery = 60000;

// fileName names the script in the error messages.
TScript ParseScript(std::string_view text, std::string_view fileName);
// Reads and parses the file; one that cannot be read (or a folder), or that breaks a bound, is a
// single error. The file's name is shown escaped.
TScript ReadScript(const std::string& path);
