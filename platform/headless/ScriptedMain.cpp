// Scripted runs: any program written on the kit, run without a display on the headless backend,
// fed by a script of user input. stdout shows what a user would have seen (or heard), one line
// each: every message box, every beep and tone, and last the exit code.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Endings.h"
#include "platform/ErrorReport.h"
#include "platform/EscapedText.h"
#include "platform/OutOfMemory.h"
#include "platform/PngFile.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Script.h"
#include "platform/headless/StandardStreams.h"
#include "platform/raster/TextEncoding.h"

namespace {
// Idle pumps after the script has run out before the run is called stuck.
constexpr std::int64_t IdleLimit = 100000;

const char* KindName(TMsgDlgType kind) {
  switch (kind) {
    case mtWarning:
      return "mtWarning";
    case mtError:
      return "mtError";
    case mtInformation:
      return "mtInformation";
    case mtConfirmation:
      return "mtConfirmation";
    case mtCustom:
      return "mtCustom";
  }
  return "mtCustom";
}

std::string Coordinate(std::int32_t value) {
  return value < 0 ? "centred" : std::to_string(value);
}

// The platform's strings are UTF-8 or Windows-1252 (TextEncoding.h) and the log is UTF-8, one line
// per box: quotes and backslashes are escaped, and so are control characters.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char32_t c : TextCodePoints(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
      out += escaped;
    } else {
      AppendUtf8(out, c);
    }
  }
  return out + "\"";
}

// The log on stdout. A line that cannot be written ends the run: what the user saw is lost.
[[noreturn]] void LogFailed(int error) {
  std::fprintf(stderr, "cannot write to stdout: %s\n", std::strerror(error));
  std::exit(1);
}

void Log(const std::string& line) {
  if (std::fputs(line.c_str(), stdout) == EOF || std::fputc('\n', stdout) == EOF) LogFailed(errno);
}

// Last, everything buffered must reach stdout too.
void FlushLog() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) LogFailed(errno ? errno : EIO);
}

void PrintBox(const TMessageBoxRequest& box) {
  Log("box " + std::string(KindName(box.Kind)) + " " + Quoted(box.Caption) + " " +
      Quoted(box.Text) + " at " + Coordinate(box.X) + " " + Coordinate(box.Y));
}

// Script lines the program ended before: worth a note, since their snapshots were not taken.
void ReportUnreached(const std::string& path, const std::vector<TScriptLine>& lines,
                     std::size_t total, std::size_t pending) {
  const std::size_t first = total - std::min(pending, total);
  if (first == total) return;
  auto line = std::upper_bound(lines.begin(), lines.end(), first,
                               [](std::size_t at, const TScriptLine& l) { return at < l.First; });
  for (line = std::prev(line); line != lines.end(); ++line) {
    if (line->Wait) continue;
    std::fprintf(stderr, "%s:%d: the program ended before this line was reached\n",
                 Escaped(path).c_str(), line->Line);
    return;
  }
}

// The picture as the program leaves it; one that cannot be taken ends the run as a snapshot
// line's would.
void TakeEndSnapshot(THeadlessBackend& headless, const std::string& path) {
  const TSurface* surface = headless.MainSurface();
  const std::string error = surface ? WritePngFile(*surface, path) : "the program showed no window";
  if (error.empty()) return;
  std::fprintf(stderr, "snapshot %s: %s\n", Escaped(path).c_str(), error.c_str());
  std::exit(1);
}

int RunScriptedGuarded(int argc, char** argv, TProgramEntry entry) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCRIPT\n",
                 Escaped(argc > 0 && argv[0] ? argv[0] : "PROGRAM").c_str());
    return 2;
  }
  if (!StandardStreamsOpen()) return 1;
  const std::string path = argv[1];
  TScript script = ReadScript(path);
  if (!script.Errors.empty()) {
    PrintErrors(script.Errors, script.MoreErrors);
    return 2;
  }

  auto backend =
      std::make_unique<THeadlessBackend>(script.Screen.value_or(THeadlessBackend::DefaultScreen));
  THeadlessBackend& headless = *backend;
  const std::size_t total = script.Inputs.size();
  headless.PushAll(std::move(script.Inputs));
  headless.OnMessageBox = PrintBox;
  headless.OnBeep = [] { Log("beep"); };
  headless.OnTone = [](std::int32_t frequency, std::int32_t milliseconds) {
    Log("tone " + std::to_string(frequency) + " " + std::to_string(milliseconds));
  };
  if (script.Seed) headless.SetStartingRandomSeed(*script.Seed);
  // The log's last line, once the program has ended in order: the unreached lines noted, the
  // snapshots of the end taken.
  auto logEnd = [&headless, path, lines = std::move(script.Lines), total,
                 ends = std::move(script.EndSnapshots)](int status) {
    ReportUnreached(path, lines, total, headless.PendingInputs());
    for (const std::string& end : ends) TakeEndSnapshot(headless, end);
    Log("exit " + std::to_string(status));
    FlushLog();
  };
  headless.OnEnding = [&logEnd] { logEnd(0); };
  std::string stalled;
  headless.SetIdleLimit(IdleLimit, [&headless, &stalled](bool inputLeft) {
    if (!stalled.empty()) return;
    stalled = headless.WaitsForClock()
                  ? "the script waits for the program's clock, but the program never calls Wait"
              : inputLeft ? "the program never showed a window to take the script's input"
                          : "script ended but the program is still running";
    RequestEnding(TEnding::ScriptEnded);
  });
  UseBackend(std::move(backend));

  TRunEnd end = RunToItsEnd(entry);
  if (end.Ending == TEnding::Finished) {
    headless.Ending();
    return 0;
  }
  if (end.Ending == TEnding::ScriptEnded) end.Detail = stalled;
  const int status = FinishRun(end);
  if (end.Ending == TEnding::Exception) logEnd(status);
  return status;
}
}  // namespace

int RunScripted(int argc, char** argv, TProgramEntry entry) {
  return RunOutOfMemoryGuarded([&] { return RunScriptedGuarded(argc, argv, entry); });
}
