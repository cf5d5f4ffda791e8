// RunProgram: one executable for both runners. `PROGRAM` alone runs on the desktop,
// `PROGRAM --script SCRIPT` runs scripted, without a display.
#include <cstdio>
#include <cstring>

#include "platform/EscapedText.h"
#include "platform/ProgramEntry.h"

int RunProgram(int argc, char** argv, TProgramEntry entry) {
  if (argc <= 1) return RunOnDesktop(argc, argv, entry);
  if (argc == 3 && std::strcmp(argv[1], "--script") == 0) {
    char* scriptedArgv[] = {argv[0], argv[2], nullptr};
    return RunScripted(2, scriptedArgv, entry);
  }
  std::fprintf(stderr, "usage: %s [--script SCRIPT]\n",
               Escaped(argc > 0 && argv[0] ? argv[0] : "PROGRAM").c_str());
  return 2;
}
