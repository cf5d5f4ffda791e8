// figuren: the figure program in a real window on the user's desktop.
#include "FigurenProgram.h"
#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return RunOnDesktop(argc, argv, FigurenProgram);
}
