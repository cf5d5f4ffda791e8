// Verdicts: how the run ended comes first (it could not start, ran out of time, crashed, exited
// with a status other than 0, wrote to stderr); only a clean run has its pictures compared.
#include "CheckProgram.h"

#include <filesystem>
#include <fstream>

namespace {
// The first lines of a file, at most this many bytes of it.
constexpr std::size_t OutputShown = 4096;

// A file that cannot be opened reads nothing, so gcount() is 0 and the text comes back empty, the
// same as for a program that wrote nothing.
std::string Beginning(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text(OutputShown, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

// Without a line end, find() gives npos and substr() returns the whole text.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

std::string Pixels(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// An empty result means a clean run, and CheckProgram compares pictures only then. The order
// matters: a run marked both timed out and ended by a signal reads as a timeout, and the signal is
// asked about before the exit status because the status is -1 after a signal.
std::string RunProblem(const TProgramResult& result, double seconds) {
  const TRunOutcome& run = result.Run;
  if (!run.StartError.empty()) return "could not be run: " + run.StartError;
  if (run.TimedOut) return "timed out after " + std::to_string(static_cast<int>(seconds)) + " s";
  if (run.Signal != 0) return "crashed (" + run.SignalName + ")";
  const std::string said = result.Err.empty() ? "" : ": " + FirstLine(result.Err);
  if (run.ExitStatus != 0) return "exit status " + std::to_string(run.ExitStatus) + said;
  if (!result.Err.empty()) return "wrote to stderr" + said;
  return {};
}

// "same", "differs in 3 pixels", or for several pictures the pixels of each that differs.
void Judge(TProgramResult& result, const TCheckedScript& script) {
  // Result and script are read with one index, so result.Pictures needs one entry for each of
  // script.Pictures, in the same order; CheckProgram fills it that way.
  std::int64_t total = 0;
  std::string parts;
  for (std::size_t i = 0; i < result.Pictures.size(); ++i) {
    const TPictureResult& picture = result.Pictures[i];
    const TExpectedPicture& expected = script.Pictures[i];
    std::string part;
    if (!picture.Missing.empty()) {
      part = "no picture";
    } else if (picture.Comparison.SizeDiffers) {
      part = std::to_string(picture.Picture.Width) + "x" + std::to_string(picture.Picture.Height) +
             " instead of " + std::to_string(expected.Reference.Width) + "x" +
             std::to_string(expected.Reference.Height);
    } else if (picture.Comparison.Differing > 0) {
      total += picture.Comparison.Differing;
      part = Pixels(picture.Comparison.Differing);
    } else {
      continue;
    }
    // Index 0 is the end picture, which LoadCheckedScript adds first; the others are named by
    // their snapshot's file.
    parts +=
        (parts.empty() ? "" : ", ") + part + (i == 0 ? " at the end" : " in " + expected.Label);
  }
  if (parts.empty()) {
    result.Kind = vkSame;
    result.Verdict = "same";
    return;
  }
  result.Kind = vkDiffers;
  // With 3 pixels wrong in the end picture alone, parts is "3 pixels at the end" and the verdict
  // shortens to "differs in 3 pixels". With 2 more wrong in roof.png, total is 5, the texts no
  // longer match, and the verdict lists both.
  const bool onlyPixels = parts == Pixels(total) + " at the end";
  result.Verdict = onlyPixels ? "differs in " + Pixels(total) : "differs: " + parts;
}
}  // namespace

TProgramResult CheckProgram(const std::string& program, const std::string& folder,
                            const TCheckedScript& script, const TCheckSettings& settings) {
  namespace fs = std::filesystem;
  TProgramResult result;
  result.Name = program;
  std::error_code error;
  // The program runs in a folder of its own, where a relative path would lead elsewhere.
  const fs::path absolute = fs::absolute(program, error);
  const std::string run = folder + "/run";
  if (!fs::is_regular_file(absolute, error)) {
    // RunProblem words this like a failed start: "could not be run: not a program file".
    result.Run.StartError = "not a program file";
  } else {
    TRunRequest request{absolute.string(),
                        {"--script", settings.ScriptPath},
                        run,
                        folder + "/stdout.txt",
                        folder + "/stderr.txt"};
    result.Run = RunBounded(request, settings.Limits);
    // Both outputs are read however the run ended: RunProblem below quotes stderr even for a
    // failed exit status.
    result.Out = Beginning(request.OutPath);
    result.Err = Beginning(request.ErrPath);
  }
  result.Verdict = RunProblem(result, settings.Limits.Seconds);
  // Looked for before the early return, so a program that failed keeps the recording it made.
  if (!script.Recording.empty() && fs::is_regular_file(run + "/" + script.Recording, error))
    result.Recording = run + "/" + script.Recording;
  // Kind is still vkFailed from its initialiser, and Pictures stays empty.
  if (!result.Verdict.empty()) return result;
  for (const TExpectedPicture& expected : script.Pictures) {
    TPictureResult picture;
    // Any reason ReadPicture gives for failing becomes "no picture" in the verdict.
    picture.Missing = ReadPicture(run + "/" + expected.FileName, picture.Picture);
    if (picture.Missing.empty())
      picture.Comparison = Compare(expected.Reference, picture.Picture, settings.Tolerance);
    result.Pictures.push_back(std::move(picture));
  }
  Judge(result, script);
  return result;
}
