// The script parser: each line becomes input entries or one error message; nothing here can fail
// on odd bytes, overlong numbers or missing words.
#include "Script.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The blank-separated words of a line; a word starting with '#' begins a comment.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size() || text[i] == '#') return words;
    const std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
}

// A whole number in [minimum, maximum]; otherwise the message says what is wrong.
bool Number(std::string_view word, std::int64_t minimum, std::int64_t maximum, std::int64_t& value,
            std::string& error) {
  const char* end = word.data() + word.size();
  const auto [stop, status] = std::from_chars(word.data(), end, value);
  if (status == std::errc() && stop == end && value >= minimum && value <= maximum) return true;
  if (status == std::errc::invalid_argument || stop != end) {
    error = Quoted(word) + " is not a whole number";
  } else {
    error = Quoted(word) + " is out of range (" + std::to_string(minimum) + " to " +
            std::to_string(maximum) + ")";
  }
  return false;
}

bool Coordinates(const std::vector<std::string_view>& words, std::int32_t& x, std::int32_t& y,
                 std::string& error) {
  constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
  std::int64_t valueX = 0, valueY = 0;
  if (!Number(words[0], Low, High, valueX, error) || !Number(words[1], Low, High, valueY, error))
    return false;
  x = static_cast<std::int32_t>(valueX);
  y = static_cast<std::int32_t>(valueY);
  return true;
}

bool Button(std::string_view word, TMouseButton& button, std::string& error) {
  if (word == "left")
    button = mbLeft;
  else if (word == "right")
    button = mbRight;
  else if (word == "middle")
    button = mbMiddle;
  else {
    error = "unknown mouse button " + Quoted(word) + " (left, right or middle)";
    return false;
  }
  return true;
}

// press, release, click, dblclick: X Y [button]; move: X Y.
std::string MouseLine(std::string_view command, const std::vector<std::string_view>& words,
                      TInputs& out) {
  const bool isMove = command == "move";
  if (words.size() < 2 || words.size() > (isMove ? 2u : 3u))
    return "usage: " + std::string(command) + (isMove ? " X Y" : " X Y [left|right|middle]");
  std::string error;
  std::int32_t x = 0, y = 0;
  TMouseButton button = mbLeft;
  if (!Coordinates(words, x, y, error)) return error;
  if (words.size() == 3 && !Button(words[2], button, error)) return error;
  if (command == "press")
    out = {TInputPress{button, x, y}};
  else if (command == "release")
    out = {TInputRelease{button, x, y}};
  else if (command == "click")
    out = Click(button, x, y);
  else if (command == "dblclick")
    out = DoubleClick(button, x, y);
  else
    out = {TInputMove{x, y}};
  return {};
}

// The text of `type` and the path of `snapshot` run to the end of the line, after one blank.
std::string_view RestOfLine(std::string_view afterCommand) {
  if (!afterCommand.empty()) afterCommand.remove_prefix(1);
  return afterCommand;
}

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The path of a snapshot line, or empty when there is none.
std::string_view SnapshotPath(std::string_view afterCommand) {
  const std::string_view path = TrimEnd(RestOfLine(afterCommand));
  return path.empty() || IsBlank(path.front()) ? std::string_view() : path;
}

// The input of one line that is not the screen size.
std::string EventLine(std::string_view command, std::string_view afterCommand, TInputs& out) {
  const std::vector<std::string_view> words = Words(afterCommand);
  if (command == "press" || command == "release" || command == "click" || command == "dblclick" ||
      command == "move")
    return MouseLine(command, words, out);
  if (command == "key") {
    if (words.size() != 1) return "usage: key NAME (e.g. key Enter, key Ctrl+Tab, key a)";
    TKeyInputs key = KeyByName(words[0]);
    out = std::move(key.Inputs);
    return key.Error;
  }
  if (command == "type") {
    const std::string_view text = RestOfLine(afterCommand);
    if (text.empty()) return "usage: type TEXT";
    TKeyInputs typed = TypedText(text);
    out = std::move(typed.Inputs);
    return typed.Error;
  }
  if (command == "wait") {
    const bool timed = words.size() == 2 && words[1] == "ms";
    if (words.size() != 1 && !timed) return "usage: wait N (message pumps) or wait N ms";
    std::int64_t amount = 0;
    std::string error;
    if (!Number(words[0], 0, timed ? MaxWaitMilliseconds : MaxWait, amount, error)) return error;
    out = {timed ? TInputWait{0, amount} : TInputWait{amount}};
    return {};
  }
  if (command == "snapshot") {
    const std::string_view path = SnapshotPath(afterCommand);
    if (path.empty()) return "usage: snapshot FILE";
    out = {TInputSnapshot{std::string(path)}};
    return {};
  }
  if (command == "close") {
    if (!words.empty()) return "usage: close";
    out = {TInputClose{}};
    return {};
  }
  return "unknown command " + Quoted(command);
}

std::string ScreenLine(std::string_view afterCommand, std::optional<TSize>& screen) {
  const std::vector<std::string_view> words = Words(afterCommand);
  if (words.size() != 2) return "usage: screen WIDTH HEIGHT";
  std::int64_t width = 0, height = 0;
  std::string error;
  if (!Number(words[0], 1, MaxScreenSide, width, error) ||
      !Number(words[1], 1, MaxScreenSide, height, error))
    return error;
  screen = TSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  return {};
}
}  // namespace

TScript ParseScript(std::string_view text, std::string_view fileName) {
  TScript script;
  int screenLine = 0;
  bool hadEvent = false;
  constexpr std::string_view Bom = "\xEF\xBB\xBF";
  if (text.substr(0, Bom.size()) == Bom) text.remove_prefix(Bom.size());
  int number = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size() || line[start] == '#') continue;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string_view command = line.substr(start, end - start);
    const std::string_view afterCommand = line.substr(end);

    std::string error;
    if (command == "screen") {
      if (screenLine != 0)
        error = "the screen size was set on line " + std::to_string(screenLine);
      else if (hadEvent)
        error = "screen must come before the first event";
      else
        error = ScreenLine(afterCommand, script.Screen);
      if (error.empty()) screenLine = number;
    } else if (command == "snapshot-at-end") {
      const std::string_view path = SnapshotPath(afterCommand);
      if (path.empty())
        error = "usage: snapshot-at-end FILE";
      else
        script.EndSnapshots.emplace_back(path);
    } else {
      hadEvent = true;
      TInputs inputs;
      error = EventLine(command, afterCommand, inputs);
      if (error.empty())
        for (TInput& input : inputs) script.Steps.push_back({std::move(input), number});
    }
    if (!error.empty())
      script.Errors.push_back(std::string(fileName) + ":" + std::to_string(number) + ": " + error);
  }
  return script;
}

TScript ReadScript(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file) {
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
      text.append(buffer, got);
  }
  const int problem = !file ? errno : std::ferror(file) ? (errno ? errno : EIO) : 0;
  if (file) std::fclose(file);
  if (problem != 0) {
    TScript script;
    script.Errors.push_back(path + ": cannot read the script: " + std::strerror(problem));
    return script;
  }
  return ParseScript(text, path);
}
