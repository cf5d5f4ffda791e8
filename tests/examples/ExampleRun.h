// The examples as their users run them: each example program as a process of its own, scripted,
// in a folder of the test's own, and what it printed, its exit code and its snapshots read back.
// Beside it, a white window in the test process where the kit's pens draw what an example should
// show.
#pragma once

#include <string>
#include <vector>

#include "kit/mMalorix.h"
#include "tests/figures/Pictures.h"
#include "tests/support/ScriptedProcess.h"

// The screen of the scripted runs; with no decorations the window's client area is all of it.
constexpr TSize ExampleScreen{320, 240};

using TExampleRun = TProcessRun;

class ScriptedExample : public ScriptedProcess {
 protected:
  ScriptedExample() : ScriptedProcess("example") {}

  // PROGRAM --script on the script, which runs on the example screen: its `screen` line comes
  // first by itself.
  TExampleRun Run(const std::string& program, const std::string& script);
  // The program with these arguments and no display.
  TExampleRun RunWith(const std::string& program, const std::vector<std::string>& arguments);
};

// The window in the test process, wiped white, for the pens of the reference drawing; it is the
// size of the scripted runs' screen and the active form, so new pens draw on it.
void WipeReferenceWindow();
TPicture ReferencePicture();

// The log of a run that ended by releasing its screen: the closing box near the window's
// bottom-right corner, then the exit.
inline const std::string EndedWithTheClosingBox =
    "box mtCustom \"Malorix\" \"Beenden\" at " + std::to_string(ExampleScreen.Width - 110) + " " +
    std::to_string(ExampleScreen.Height - 80) + "\nexit 0\n";
