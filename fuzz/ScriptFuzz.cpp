// Fuzz target for scripted runs: any bytes as a script, as a key name and as typed text. Each
// gives either a clear error or valid input, never both and never a crash:
//  - every script error reads "FILE:LINE: reason", with a line of the script and no raw control
//    bytes, and the steps name their lines in order, with waits and the screen size in range;
//  - a key name or a text yields key strokes or one error, never both.
// A script's steps are then delivered to a shown form, as a scripted run does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzMessages.h"
#include "platform/ErrorReport.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Script.h"

namespace {
constexpr std::string_view FileName = "fuzz.script";

void CheckScript(const TScript& script, std::string_view text) {
  const std::size_t lines = LineCount(text);
  for (const std::string& error : script.Errors) CheckLineMessage(error, FileName, lines);
  if (script.Screen) {
    const TSize s = *script.Screen;
    Expect(s.Width >= 1 && s.Height >= 1 && s.Width <= MaxScreenSide && s.Height <= MaxScreenSide,
           "the screen size is out of range", text);
  }
  Expect(script.Errors.size() <= MaxKeptErrors, "too many errors kept", text);
  int previousLine = 0;
  std::size_t previousFirst = 0;
  for (const TScriptLine& line : script.Lines) {
    Expect(line.Line > previousLine && static_cast<std::size_t>(line.Line) <= lines,
           "a step names the wrong line", text);
    Expect(line.First >= previousFirst && line.First < script.Inputs.size(),
           "a line's entries are out of order", text);
    Expect(previousLine > 0 || line.First == 0, "entries without a line", text);
    previousLine = line.Line;
    previousFirst = line.First;
  }
  for (const TInput& input : script.Inputs)
    if (const auto* wait = std::get_if<TInputWait>(&input))
      Expect(wait->Pumps >= 0 && wait->Pumps <= MaxWait, "a wait is out of range", text);
}

void CheckKeys(const TKeyInputs& keys, std::string_view text) {
  Expect(keys.Error.empty() || keys.Inputs.empty(), "both key strokes and an error", text);
  if (!text.empty())
    Expect(!keys.Error.empty() || !keys.Inputs.empty(), "neither key strokes nor an error", text);
  Expect(IsPrintable(keys.Error), "a key error holds raw control bytes", keys.Error);
}

// What the steps do to a shown window; waits and snapshots stay out (they cost time and files).
void Deliver(const TScript& script) {
  auto backend = std::make_unique<THeadlessBackend>(script.Screen.value_or(TSize{64, 48}));
  THeadlessBackend& headless = *backend;
  UseBackend(std::move(backend));
  TForm form;
  form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  form.Show();
  for (const TInput& input : script.Inputs)
    if (!std::holds_alternative<TInputWait>(input) &&
        !std::holds_alternative<TInputSnapshot>(input))
      headless.Push(input);
  Application.ProcessMessages();
  Expect(headless.PendingInputs() == 0, "input was left undelivered", "");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TScript script = ParseScript(text, FileName);
  CheckScript(script, text);
  CheckKeys(KeyByName(text), text);
  CheckKeys(TypedText(text), text);
  if (script.Errors.empty()) Deliver(script);
  return 0;
}
