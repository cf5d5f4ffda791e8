// figuren: the figure program in a real window on the user's desktop. The process's main is the
// one place above the kit that names the platform: it chooses the backend.
#include "FigurenProgram.h"
#include "platform/ProgramEntry.h"

int main(int argc, char** argv) {
  return RunOnDesktop(argc, argv, FigurenProgram);
}
