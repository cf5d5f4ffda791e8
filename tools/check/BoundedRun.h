// Running one program as a separate process within limits: wall-clock time, memory, file size,
// its own folder, no input, no display; inside bubblewrap where that works. One file per system
// implements it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRunLimits {
  double Seconds = 10;
  // Address space in MB; 0 for none.
  std::int64_t MemoryMb = 512;
  // The largest file the program may write, its output included.
  std::int64_t FileMb = 64;
};

struct TRunRequest {
  // An absolute path.
  std::string Program;
  std::vector<std::string> Arguments;
  // The program's working folder, the one place it may write when sandboxed.
  std::string Folder;
  // Where its stdout and stderr go.
  std::string OutPath;
  std::string ErrPath;
};

struct TRunOutcome {
  // Empty when the program ran; otherwise why it could not be started.
  std::string StartError;
  bool TimedOut = false;
  // The exit status, or -1 when a signal ended it.
  int ExitStatus = -1;
  // What ended it instead of an exit (a signal, an exception), and that in words: "signal 11,
  // Segmentation fault", "access violation, 0xC0000005".
  int Signal = 0;
  std::string SignalName;
  double Seconds = 0;
};

// Finds out once whether programs can be run inside bubblewrap here; when not, says so once on
// stderr. Must be called before the first RunBounded.
void PrepareSandbox();
bool Sandboxed();
// Runs the program to its end or its time limit; the whole process group ends with it.
TRunOutcome RunBounded(const TRunRequest& request, const TRunLimits& limits);
// The processors this process may run on.
int ProcessorCount();
