// A fixture that runs the real figuren-script as a process, in a folder of the test's own, on a
// script the test writes; the run's log, messages, exit code and snapshots come back.
#pragma once

#include <string>

#include "ExpectedScene.h"
#include "tests/support/ScriptedProcess.h"

using TFigurenRun = TProcessRun;

class ScriptedFiguren : public ScriptedProcess {
 protected:
  ScriptedFiguren() : ScriptedProcess("figuren") {}

  // The script runs on the run screen; its `screen` line comes first by itself.
  TFigurenRun Run(const std::string& script);
};

// The log of a run that ended by the double click: the closing box near the window's
// bottom-right corner, then the exit.
inline const std::string EndedByDoubleClick = "box mtCustom \"Malorix\" \"Beenden\" at " +
                                              std::to_string(RunScreen.Width - 110) + " " +
                                              std::to_string(RunScreen.Height - 80) + "\nexit 0\n";
