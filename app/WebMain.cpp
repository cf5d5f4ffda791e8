// figuren in a web page. Like figuren's main on the desktop, the one place above the kit that
// names the platform.
#include "FigurenProgram.h"
#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return RunInBrowser(argc, argv, FigurenProgram);
}
