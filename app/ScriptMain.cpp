// figuren-script SCRIPT: the figure program without a display, fed by a script of user input.
// Like figuren's main, the one place above the kit that names the platform.
#include "FigurenProgram.h"
#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return RunScripted(argc, argv, FigurenProgram);
}
