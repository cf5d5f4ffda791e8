// What the Wine benchmarks run and watch: figuren.exe, its raw Win32 GDI peer and any other
// builds named in MALORIX_BENCH_ALSO (NAME=PATH;...), the pictures they should show, drawn by
// the program's classes in this process (making them writes the peer's scene file), and the
// prefix's Wine server.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/Types.h"

struct TWineProgram {
  std::string Name;
  std::string Exe;
  // The xdotool words that end it as a user would.
  std::vector<std::string> Ending;
};

struct TWinePictures {
  std::vector<TColor> Scene, Home, Moved;
  TRect SceneArea;
};

// figuren.exe first, then the peer, then the other builds.
std::vector<TWineProgram> WineProgramsToCompare();
TWinePictures WinePictures();

// A rectangle of a client area in screen coordinates.
TRect OnScreen(const TRect& rect, const TRect& client);

// The prefix's own Wine server process; -1 when none runs.
pid_t WineServerOf(const std::string& prefix);
