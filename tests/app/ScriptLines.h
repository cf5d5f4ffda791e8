// Pieces of scripts for the figure program's runs.
#pragma once

#include <string>

// The same line, so many times.
inline std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line + "\n";
  return lines;
}

// Long enough for the program to apply every key waiting and come to rest in its loop.
inline const std::string Settle = "wait 3000\n";

// A press held for a few passes of the loop and released on the same spot. A press during the
// making of the scene would be over before the loop could see it: Settle first.
inline std::string PressAt(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return "press " + at + "\nwait 20\nrelease " + at + "\n" + Settle;
}

// The double click that ends the run, on the empty background.
inline const std::string DoubleClickToEnd = "dblclick 700 550\n";
