// The script a class's programs are checked with, and the pictures it asks for: the end picture,
// which the checker adds, and one for each `snapshot NAME` line, with the reference each is
// compared with.
#pragma once

#include <string>
#include <vector>

#include "tools/check/Picture.h"

// The file the checker's own `snapshot-at-end` line writes in each program's folder.
inline constexpr const char* EndPictureName = "malorix-check-end.png";

struct TExpectedPicture {
  // "the end", or the snapshot's file name.
  std::string Label;
  // The file the program writes in its folder.
  std::string FileName;
  std::string ReferencePath;
  TPicture Reference;
};

struct TCheckedScript {
  // The script with the checker's `snapshot-at-end` line added.
  std::string Text;
  // The end picture first, then the snapshots in the order of their lines.
  std::vector<TExpectedPicture> Pictures;
  // The file of the script's last `record` line, if it has one.
  std::string Recording;
};

// The reference of a snapshot NAME beside the reference R.png: R-NAME.png, with a `.png` ending of
// either taken off before they are joined (house.png and roof.png give house-roof.png).
std::string SnapshotReference(const std::string& reference, const std::string& name);
// Reads and checks the script, and reads every reference it needs. Empty on success, otherwise
// every problem, one a line.
std::string LoadCheckedScript(const std::string& scriptPath, const std::string& referencePath,
                              TCheckedScript& checked);
