// The script parser: each line becomes input entries or one error message; nothing here can fail
// on odd bytes, overlong numbers or missing words.
#include "Script.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/ErrorReport.h"
#include "platform/EscapedText.h"
#include "platform/TextFile.h"

namespace {
// Other bytes, a NUL among them, are part of a word.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The blank-separated words of a line; a word starting with '#' begins a comment.
std::vector<std::string_view> Words(std::string_view text) {
  // The words are views into text, not copies. They must not outlive it, and RecordLine relies on
  // this to find a word's position in its path.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Tested at the start of a word alone, so "a#b" stays one word.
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
  // from_chars takes a minus sign but no plus sign and no leading blanks, so "+5" is refused. It
  // reads 64 bits, wide enough for the bounds that the callers pass.
  const auto [stop, status] = std::from_chars(word.data(), end, value);
  // Reaching the end matters too: "12x" parses as 12 but stops before the x.
  if (status == std::errc() && stop == end && value >= minimum && value <= maximum) return true;
  // Digits too many for 64 bits are still read to the end, so they fall to the range message; with
  // a letter after them, the word is no number.
  if (status == std::errc::invalid_argument || stop != end) {
    error = Quoted(word) + " is not a whole number";
  } else {
    error = Quoted(word) + " is out of range (" + std::to_string(minimum) + " to " +
            std::to_string(maximum) + ")";
  }
  return false;
}

// Needs at least two words, which MouseLine has checked. Negative coordinates pass.
bool Coordinates(const std::vector<std::string_view>& words, std::int32_t& x, std::int32_t& y,
                 std::string& error) {
  // The range is checked in 64 bits before the casts below, so these cannot change a value.
  constexpr std::int64_t Low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t High = std::numeric_limits<std::int32_t>::max();
  std::int64_t valueX = 0, valueY = 0;
  if (!Number(words[0], Low, High, valueX, error) || !Number(words[1], Low, High, valueY, error))
    return false;
  x = static_cast<std::int32_t>(valueX);
  y = static_cast<std::int32_t>(valueY);
  return true;
}

// Case counts here, unlike in key names: "Left" is refused.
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
  // A move has no button, so a third word is an error there.
  if (words.size() < 2 || words.size() > (isMove ? 2u : 3u))
    return "usage: " + std::string(command) + (isMove ? " X Y" : " X Y [left|right|middle]");
  std::string error;
  std::int32_t x = 0, y = 0;
  TMouseButton button = mbLeft;
  if (!Coordinates(words, x, y, error)) return error;
  if (words.size() == 3 && !Button(words[2], button, error)) return error;
  // The last branch stands for move without testing for it, so EventInputs must pass no commands
  // but these five.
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
  // The text begins with the blank that ended the command. Taking off just that one lets a typed
  // text start with blanks of its own: "type" and two blanks before a gives " a".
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
  // A second blank before the path counts as no path, so the callers answer with their usage
  // message.
  return path.empty() || IsBlank(path.front()) ? std::string_view() : path;
}

// record FILE [every N ms]: the path runs to the end of the line, or to a closing `every N ms`.
std::string RecordLine(std::string_view afterCommand, TInputs& out) {
  std::string_view path = SnapshotPath(afterCommand);
  TInputRecord record;
  const std::vector<std::string_view> words = Words(path);
  // Four words are needed so that something is left for the path: "record every 50 ms" has three
  // and names a file "every 50 ms".
  if (words.size() >= 4 && words[words.size() - 3] == "every" && words.back() == "ms") {
    std::string error;
    if (!Number(words[words.size() - 2], MinRecordEvery, MaxRecordEvery, record.EveryMilliseconds,
                error))
      return error;
    // The words point into path, so the difference of the pointers is the offset of "every". In
    // "my film.png every 50 ms" it is 12, and the blank before it is then trimmed off.
    path = TrimEnd(path.substr(0, words[words.size() - 3].data() - path.data()));
  }
  if (path.empty()) return "usage: record FILE [every N ms]";
  // A NUL would end the name early wherever it is passed on as a C string.
  if (path.find('\0') != std::string_view::npos) return "a file name cannot hold a NUL byte";
  record.Path = std::string(path);
  out = {std::move(record)};
  return {};
}

// Types the text onto the end of inputs, a few thousand bytes at a time, so that a long line's
// key strokes are held only once. Pieces end before a byte that starts a UTF-8 character.
std::string TypeLine(std::string_view text, std::deque<TInput>& inputs) {
  constexpr std::size_t Piece = 4096;
  while (!text.empty()) {
    std::size_t end = std::min(text.size(), Piece);
    // Steps back over continuation bytes (top bits 10). If é lies at 4095 and 4096, end goes from
    // 4096 to 4095 and the whole character moves to the next piece. Valid text needs three steps
    // at most; the lower bound keeps a run of stray continuation bytes from bringing end to 0,
    // where the outer loop would stop advancing.
    while (end < text.size() && end > Piece / 2 &&
           (static_cast<unsigned char>(text[end]) >> 6) == 2)
      --end;
    TKeyInputs typed = TypedText(text.substr(0, end));
    // Strokes of earlier pieces are already in inputs by now; ParseScript removes them.
    if (!typed.Error.empty()) return typed.Error;
    for (TInput& input : typed.Inputs) inputs.push_back(std::move(input));
    text.remove_prefix(end);
  }
  return {};
}

// The input of one line that is neither the screen size nor typed text.
std::string EventInputs(std::string_view command, std::string_view afterCommand, TInputs& out) {
  // Commands that take a path use afterCommand instead, because the words would lose its inner
  // blanks and anything from a '#' on.
  const std::vector<std::string_view> words = Words(afterCommand);
  if (command == "press" || command == "release" || command == "click" || command == "dblclick" ||
      command == "move")
    return MouseLine(command, words, out);
  if (command == "key") {
    if (words.size() != 1) return "usage: key NAME (e.g. key Enter, key Ctrl+Tab, key a)";
    TKeyInputs key = KeyByName(words[0]);
    // KeyByName leaves Inputs empty when it gives an error, so out gets nothing to run in that
    // case.
    out = std::move(key.Inputs);
    return key.Error;
  }
  if (command == "keydown" || command == "keyup") {
    if (words.size() != 1) return "usage: " + std::string(command) + " NAME (e.g. keydown Left)";
    TKeyInputs key =
        HeldKeyByName(words[0], command == "keydown" ? TInputKey::Down : TInputKey::Up);
    out = std::move(key.Inputs);
    return key.Error;
  }
  if (command == "wheel") {
    if (words.size() != 1) return "usage: wheel N (notches, positive away from the user)";
    std::int64_t notches = 0;
    std::string error;
    if (!Number(words[0], -MaxWheel, MaxWheel, notches, error)) return error;
    out = {TInputWheel{static_cast<std::int32_t>(notches)}};
    return {};
  }
  if (command == "wait") {
    // The unit picks both the limit and the field: "wait 5" sets the first field of TInputWait,
    // "wait 5 ms" leaves it 0 and sets the second.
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
    if (path.find('\0') != std::string_view::npos) return "a file name cannot hold a NUL byte";
    out = {TInputSnapshot{std::string(path)}};
    return {};
  }
  if (command == "record") return RecordLine(afterCommand, out);
  if (command == "close") {
    // A comment after the command is allowed, as Words drops it.
    if (!words.empty()) return "usage: close";
    out = {TInputClose{}};
    return {};
  }
  return "unknown command " + Quoted(command);
}

// The input of one line that is not the screen size, onto the end of inputs; on an error, some
// of it may be there.
std::string EventLine(std::string_view command, std::string_view afterCommand,
                      std::deque<TInput>& inputs) {
  if (command == "type") {
    // Taken raw, so a '#' is typed and does not start a comment, and blanks at the end are typed
    // too.
    const std::string_view text = RestOfLine(afterCommand);
    if (text.empty()) return "usage: type TEXT";
    return TypeLine(text, inputs);
  }
  TInputs out;
  std::string error = EventInputs(command, afterCommand, out);
  // Moved over even when there is an error; the caller undoes it.
  for (TInput& input : out) inputs.push_back(std::move(input));
  return error;
}

std::string SeedLine(std::string_view afterCommand, std::optional<std::uint32_t>& seed) {
  const std::vector<std::string_view> words = Words(afterCommand);
  if (words.size() != 1) return "usage: seed N";
  std::int64_t value = 0;
  std::string error;
  // The largest 32-bit value, 4294967295, fits the 64-bit number, so the cast below loses nothing.
  if (!Number(words[0], 0, std::numeric_limits<std::uint32_t>::max(), value, error)) return error;
  seed = static_cast<std::uint32_t>(value);
  return {};
}

std::string ScreenLine(std::string_view afterCommand, std::optional<TSize>& screen) {
  const std::vector<std::string_view> words = Words(afterCommand);
  if (words.size() != 2) return "usage: screen WIDTH HEIGHT";
  std::int64_t width = 0, height = 0;
  std::string error;
  // The size is set after both sides have passed, so a bad height does not leave half a size
  // behind.
  if (!Number(words[0], 1, MaxScreenSide, width, error) ||
      !Number(words[1], 1, MaxScreenSide, height, error))
    return error;
  screen = TSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  return {};
}
}  // namespace

// Goes on after a bad line, so that one run reports the errors of the whole script. Screen, seed
// and end snapshots go into fields of their own; the other commands become entries in Inputs, with
// Lines telling where they came from.
TScript ParseScript(std::string_view text, std::string_view fileName) {
  TScript script;
  // Line numbers start at 1, so 0 means that no such line has been accepted yet.
  int screenLine = 0;
  int seedLine = 0;
  bool hadEvent = false;
  constexpr std::string_view Bom = "\xEF\xBB\xBF";
  // Without this a byte order mark would become part of the first command and make it unknown.
  if (text.substr(0, Bom.size()) == Bom) text.remove_prefix(Bom.size());
  for (int number = 1; !text.empty(); ++number) {
    // Stops before the loop's increment could overflow the int.
    if (number == std::numeric_limits<int>::max()) {
      script.Errors.push_back(std::string(fileName) + ": more than " + std::to_string(number - 1) +
                              " lines");
      break;
    }
    const std::string_view line = NextLine(text);
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    // Blank and comment lines are skipped, but the loop still counts them, so messages give the
    // line's place in the file.
    if (start == line.size() || line[start] == '#') continue;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string_view command = line.substr(start, end - start);
    // Either empty or starting with the blank that ended the command, as RestOfLine expects.
    const std::string_view afterCommand = line.substr(end);

    std::string error;
    if (command == "screen") {
      if (screenLine != 0)
        error = "the screen size was set on line " + std::to_string(screenLine);
      else if (hadEvent)
        error = "screen must come before the first event";
      else
        error = ScreenLine(afterCommand, script.Screen);
      // A refused line does not count as set, so a later screen line can still give the size.
      if (error.empty()) screenLine = number;
    } else if (command == "seed") {
      if (seedLine != 0)
        error = "the seed was set on line " + std::to_string(seedLine);
      else if (hadEvent)
        error = "seed must come before the first event";
      else
        error = SeedLine(afterCommand, script.Seed);
      if (error.empty()) seedLine = number;
    } else if (command == "snapshot-at-end") {
      const std::string_view path = SnapshotPath(afterCommand);
      if (path.empty())
        error = "usage: snapshot-at-end FILE";
      else if (path.find('\0') != std::string_view::npos)
        error = "a file name cannot hold a NUL byte";
      else
        script.EndSnapshots.emplace_back(path);
    } else {
      // Set before the line is parsed, so an unknown or faulty command also ends the part where
      // screen and seed may stand.
      hadEvent = true;
      // Marks where this line's entries begin, both for taking them back after an error and for
      // its entry in Lines.
      const std::size_t first = script.Inputs.size();
      error = EventLine(command, afterCommand, script.Inputs);
      // A faulty line leaves no entries behind. One that added none gets no place in Lines, so
      // First strictly rises there, which the search in LineOf needs.
      if (!error.empty())
        script.Inputs.erase(script.Inputs.begin() + static_cast<std::ptrdiff_t>(first),
                            script.Inputs.end());
      else if (script.Inputs.size() > first)
        script.Lines.push_back({first, number, command == "wait"});
    }
    if (!error.empty())
      AddError(script.Errors, script.MoreErrors,
               std::string(fileName) + ":" + std::to_string(number) + ": " + error);
  }
  return script;
}

// Finds the first line that begins after i and steps back one. With First values 0, 3 and 4, entry
// 3 gives the second line; without lines the answer is 0.
int TScript::LineOf(std::size_t i) const {
  const auto after =
      std::upper_bound(Lines.begin(), Lines.end(), i,
                       [](std::size_t at, const TScriptLine& l) { return at < l.First; });
  return after == Lines.begin() ? 0 : std::prev(after)->Line;
}

TScript ReadScript(const std::string& path) {
  const std::string shownPath = Escaped(path);
  TBoundedText text(MaxScriptLine, MaxScriptSize);
  const std::string problem = ReadTextFile(path, text);
  // Two things can go wrong: the file cannot be read, or its text breaks a bound. The second has a
  // line number to report, the first has none.
  if (problem.empty() && text.Problem().empty()) return ParseScript(text.Text(), shownPath);
  TScript script;
  script.Errors.push_back(problem.empty() ? shownPath + ":" + std::to_string(text.ProblemLine()) +
                                                ": " + text.Problem()
                                          : shownPath + ": cannot read the script: " + problem);
  return script;
}
