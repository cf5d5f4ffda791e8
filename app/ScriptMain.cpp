// figuren-script SCRIPT: the figure program without a display, fed by a script of user input.
#include "FigurenProgram.h"
#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return RunScripted(argc, argv, FigurenProgram);
}
