// Running figuren-script on a script of the test's, as a process of its own.
#include "ScriptedFiguren.h"

TFigurenRun ScriptedFiguren::Run(const std::string& script) {
  WriteScript(RunScreen, script);
  return Execute(FIGUREN_SCRIPT, {"figuren-script", "script.txt"});
}
