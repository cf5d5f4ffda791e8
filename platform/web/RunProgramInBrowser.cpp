// RunProgram in a web page: a page has no command line, so the program runs in the page.
#include "platform/ProgramEntry.h"

int RunProgram(int argc, char** argv, TProgramEntry entry) {
  return RunInBrowser(argc, argv, entry);
}
