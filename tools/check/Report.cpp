// The report's page is plain HTML and CSS: no script, nothing from the network, so that it opens
// from the file system in any browser. Names of files are made here; every text from a program
// or the command line is escaped.
#include "Report.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/AtomicFile.h"

namespace {
// Lines of a program's output the page shows.
constexpr int LinesShown = 10;

// Both kinds of quote mark are replaced too, so the result fits inside a quoted attribute as well
// as in element text. Working one character at a time keeps the ampersands it adds from being
// escaped again.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Cuts at the tenth newline, and only when something follows it: ten lines with a final newline
// come back whole, while an eleventh line is replaced by a line of dots. A single very long line
// is not shortened.
std::string FirstLines(const std::string& text) {
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && ++lines == LinesShown && i + 1 < text.size())
      return text.substr(0, i) + "\n...";
  return text;
}

// Files of the index-th program start with its number, as wide as the last one's.
std::string Prefix(std::size_t index, std::size_t count) {
  // With 12 programs the width is 2, so index 0 gives "01" and the files sort in the order of the
  // rows. WriteProgramFiles must be given the count that WriteReportPage takes from its results,
  // or the page's links miss the files.
  const int width = static_cast<int>(std::to_string(count).size());
  char number[32];
  std::snprintf(number, sizeof number, "%0*zu", width, index + 1);
  return number;
}

// The first picture is "end" whatever its FileName says; a later "step.png" becomes "step".
std::string PictureStem(const TExpectedPicture& picture, bool first) {
  if (first) return "end";
  std::string stem = picture.FileName;
  // Asking for more than four characters keeps the subtraction from wrapping and leaves a bare
  // ".png" as it is, so that the stem is not emptied.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
    stem.resize(stem.size() - 4);
  return stem;
}

// Both WriteReferences and the page take the name from here, so a link and its file agree:
// "reference.png" for the first, "reference-step.png" for a later "step.png".
std::string ReferenceFile(const TExpectedPicture& picture, bool first) {
  return first ? "reference.png" : "reference-" + PictureStem(picture, first) + ".png";
}

// Takes plain text and escapes both arguments itself, so callers must not escape them first. The
// file is a bare name, which works because the page lies in the same folder.
std::string Image(const std::string& file, const std::string& caption) {
  return "<figure><img src=\"" + Escaped(file) + "\" alt=\"" + Escaped(caption) +
         "\"><figcaption>" + Escaped(caption) + "</figcaption></figure>";
}

// Unlike Image, this puts the content in as it stands, since it may be finished HTML; callers
// escape plain text before passing it.
std::string Cell(const std::string& content) {
  return "<td>" + content + "</td>";
}

// The classes same, differs and failed are the values of kind in WriteReportPage and have to
// change together with them.
constexpr const char* Style = R"(<style>
body { font-family: sans-serif; margin: 1em; }
table { border-collapse: collapse; }
td, th { border: 1px solid #bbb; padding: 0.4em; vertical-align: top; text-align: left; }
figure { display: inline-block; margin: 0 0.4em 0.4em 0; }
img { max-width: 240px; image-rendering: pixelated; border: 1px solid #ddd; }
.pictures div { display: flex; }
figcaption { font-size: small; color: #555; }
pre { max-width: 40em; overflow: auto; font-size: small; margin: 0; }
.same { color: #070; font-weight: bold; }
.differs { color: #a60; font-weight: bold; }
.failed { color: #b00; font-weight: bold; }
</style>
)";
}  // namespace

// Stops at the first picture that cannot be written and returns that reason; the ones written
// before it stay in the folder.
std::string WriteReferences(const std::string& folder, const TCheckedScript& script) {
  for (std::size_t i = 0; i < script.Pictures.size(); ++i) {
    const std::string error = WritePicture(
        script.Pictures[i].Reference, folder + "/" + ReferenceFile(script.Pictures[i], i == 0));
    if (!error.empty()) return error;
  }
  return {};
}

std::string WriteProgramFiles(const std::string& folder, std::size_t index, std::size_t count,
                              const TProgramResult& result) {
  const std::string prefix = folder + "/" + Prefix(index, count) + "-";
  std::string error;
  // A failure ends the loop through its condition, and the recording below is then skipped too, so
  // the first reason is the one returned.
  for (std::size_t i = 0; i < result.Pictures.size() && error.empty(); ++i) {
    const TPictureResult& picture = result.Pictures[i];
    // The page makes the same test and prints the reason in place of the images.
    if (!picture.Missing.empty()) continue;
    // Only the index matters for the names: the script's pictures are the same for all.
    const std::string stem = i == 0 ? "end" : std::to_string(i);
    error = WritePicture(picture.Picture, prefix + stem + ".png");
    // Pictures of different sizes get no difference file. The page checks the same flag, so it
    // does not link to one.
    if (error.empty() && !picture.Comparison.SizeDiffers)
      error = WritePicture(picture.Comparison.Difference, prefix + stem + "-difference.png");
  }
  if (error.empty() && !result.Recording.empty()) {
    // The recording is copied byte for byte without being decoded; binary mode keeps Windows from
    // translating line ends inside the PNG.
    std::ifstream in(result.Recording, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    error = WriteFileAtomically(prefix + "recording.png", bytes.data(), bytes.size());
  }
  return error;
}

// Builds the whole page in memory and writes it once at the end. It works out the file names again
// instead of looking in the folder, so its naming and its conditions for each image must match
// those of WriteReferences and WriteProgramFiles.
std::string WriteReportPage(const std::string& folder, const TCheckedScript& script,
                            const std::vector<TProgramResult>& results,
                            const std::string& summary) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>malorix-check</title>\n" +
      std::string(Style) + "</head>\n<body>\n<h1>malorix-check</h1>\n<p>" + Escaped(summary) +
      "</p>\n<table>\n<tr><th>Program</th><th>Verdict</th><th>Exit status</th><th>Time</th>"
      "<th>Pictures: reference, program, difference</th><th>Output</th></tr>\n";
  for (std::size_t index = 0; index < results.size(); ++index) {
    const TProgramResult& result = results[index];
    const std::string prefix = Prefix(index, results.size()) + "-";
    // Any kind other than vkSame and vkDiffers is shown as failed.
    const char* kind = result.Kind == vkSame      ? "same"
                       : result.Kind == vkDiffers ? "differs"
                                                  : "failed";
    const TRunOutcome& run = result.Run;
    // The order matters: a program that did not start has no exit status to show, and on POSIX one
    // stopped at the time limit also carries the signal that killed it, so the time limit has to
    // be asked about before the signal.
    const std::string status = !run.StartError.empty() ? "not run"
                               : run.TimedOut          ? "killed at the time limit"
                               : run.Signal != 0       ? run.SignalName
                                                       : std::to_string(run.ExitStatus);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", run.Seconds);
    std::string pictures;
    for (std::size_t i = 0; i < result.Pictures.size(); ++i) {
      // The two lists are matched by position, so a result may not hold more pictures than the
      // script.
      const TExpectedPicture& expected = script.Pictures[i];
      const TPictureResult& picture = result.Pictures[i];
      // The same stem as in WriteProgramFiles: the third picture of the second of 12 programs is
      // "02-2.png", its difference "02-2-difference.png".
      const std::string stem = i == 0 ? "end" : std::to_string(i);
      pictures += "<div>" + Image(ReferenceFile(expected, i == 0), "reference: " + expected.Label);
      if (picture.Missing.empty()) {
        pictures += Image(prefix + stem + ".png", "its picture");
        if (!picture.Comparison.SizeDiffers)
          pictures += Image(prefix + stem + "-difference.png",
                            std::to_string(picture.Comparison.Differing) + " differing");
      } else {
        pictures += "<p>no picture: " + Escaped(picture.Missing) + "</p>";
      }
      pictures += "</div>";
    }
    // A program without any picture results still shows the references, so that the row tells what
    // was expected.
    if (result.Pictures.empty())
      for (std::size_t i = 0; i < script.Pictures.size(); ++i)
        pictures += Image(ReferenceFile(script.Pictures[i], i == 0),
                          "reference: " + script.Pictures[i].Label);
    if (!result.Recording.empty()) pictures += Image(prefix + "recording.png", "its recording");
    // Each stream is cut by itself, so a long standard output cannot push the errors off the page.
    std::string output = FirstLines(result.Out);
    if (!result.Err.empty()) output += (output.empty() ? "" : "\n") + FirstLines(result.Err);
    // Escaping comes after the cut, so an escape sequence is never split. The pictures are already
    // HTML and go in unescaped.
    page += "<tr>" + Cell(Escaped(result.Name)) + "<td class=\"" + kind + "\">" +
            Escaped(result.Verdict) + "</td>" + Cell(Escaped(status)) + Cell(seconds) +
            "<td class=\"pictures\">" + pictures + "</td>" +
            Cell("<pre>" + Escaped(output) + "</pre>") + "</tr>\n";
  }
  page += "</table>\n</body>\n</html>\n";
  return WriteFileAtomically(folder + "/index.html", page.data(), page.size());
}
