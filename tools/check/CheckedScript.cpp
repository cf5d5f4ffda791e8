// The checked script: the kit's own parser finds its faults, its snapshots and its recording.
#include "CheckedScript.h"

#include <set>
#include <variant>

#include "platform/TextFile.h"
#include "platform/headless/Script.h"

namespace {
// A name that is nothing but ".png" stays whole, since the length must be greater than the
// ending's. The match is exact: "roof.PNG" keeps its ending.
std::string WithoutPng(const std::string& name) {
  constexpr std::string_view Png = ".png";
  if (name.size() > Png.size() && name.compare(name.size() - Png.size(), Png.size(), Png) == 0)
    return name.substr(0, name.size() - Png.size());
  return name;
}

// The program writes its files in its own folder, where the checker finds them.
bool PlainFileName(const std::string& name) {
  // The end picture's name is refused as well, or a snapshot and the end picture would share one
  // file.
  return name.find('/') == std::string::npos && name != "." && name != ".." &&
         name != EndPictureName;
}

// The picture is added even when its reference cannot be read, so the caller can go on and gather
// the problems of the others. The message takes the path from the list because the local picture
// has been moved from.
std::string AddPicture(TCheckedScript& checked, std::string label, std::string fileName,
                       std::string referencePath) {
  TExpectedPicture picture{std::move(label), std::move(fileName), std::move(referencePath), {}};
  const std::string error = ReadPicture(picture.ReferencePath, picture.Reference);
  checked.Pictures.push_back(std::move(picture));
  return error.empty() ? ""
                       : "cannot read the reference " + checked.Pictures.back().ReferencePath +
                             ": " + error + "\n";
}
}  // namespace

std::string SnapshotReference(const std::string& reference, const std::string& name) {
  return WithoutPng(reference) + "-" + WithoutPng(name) + ".png";
}

std::string LoadCheckedScript(const std::string& scriptPath, const std::string& referencePath,
                              TCheckedScript& checked) {
  checked = {};
  const TScript script = ReadScript(scriptPath);
  if (!script.Errors.empty()) {
    std::string problems;
    for (const std::string& error : script.Errors) problems += error + "\n";
    if (script.MoreErrors > 0)
      problems += "... and " + std::to_string(script.MoreErrors) + " more errors\n";
    return problems;
  }
  std::string problems = ReadTextFile(scriptPath, checked.Text);
  if (!problems.empty()) return scriptPath + ": " + problems + "\n";
  // The line end in front keeps this line apart from a last script line that has none.
  checked.Text += std::string("\nsnapshot-at-end ") + EndPictureName + "\n";

  problems += AddPicture(checked, "the end", EndPictureName, referencePath);
  std::set<std::string> names;
  for (const TInput& input : script.Inputs) {
    const auto* snapshot = std::get_if<TInputSnapshot>(&input);
    const auto* record = std::get_if<TInputRecord>(&input);
    // Inputs that are neither snapshot nor recording get an empty name and are passed over.
    const std::string name = snapshot ? snapshot->Path : record ? record->Path : "";
    if (name.empty()) continue;
    // Snapshots and recordings share one set of names, so a recording cannot take a snapshot's
    // file either.
    if (!PlainFileName(name) || !names.insert(name).second) {
      problems += scriptPath + ": " + name +
                  ": each snapshot and recording needs a file name of its own, without folders\n";
      continue;
    }
    if (record)
      checked.Recording = name;
    else
      problems += AddPicture(checked, name, name, SnapshotReference(referencePath, name));
  }
  return problems;
}
