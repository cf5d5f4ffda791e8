// What the atomic file asks the system about its target before it writes: where the bytes go
// (through symbolic links), whether that file may be written at all, and what the new file keeps
// of the old one. One version per system, in posix/ and windows/.
#pragma once

#include <cstdint>
#include <string>

struct TFileTarget {
  // The file to replace: the path itself, or the file its chain of symbolic links ends in.
  std::string Path;
  // Whether a file stands there now; when not, a new one is made with the usual mode.
  bool Exists = false;
  // The existing file's permission bits, owner and group (POSIX only), for the new one.
  unsigned Mode = 0666;
  std::int64_t Owner = -1, Group = -1;
  // The existing file's identity, to tell whether it was swapped while the new one was written.
  std::uint64_t Device = 0, Index = 0;
};

// Fills target for path. Empty when it may be written; otherwise why not, in words: not a regular
// file, write-protected, or a file of several hard links (which a replacement would part).
std::string FindFileTarget(const std::string& path, TFileTarget& target);
// Creates the temporary file exclusively, never open to more users than the target is; -1 with
// errno set when that fails.
int CreateTemporaryFile(const std::string& path, const TFileTarget& target);
// Gives the temporary file the target's owner and group where the user may, and its mode.
void MatchTarget(int fd, const TFileTarget& target);
