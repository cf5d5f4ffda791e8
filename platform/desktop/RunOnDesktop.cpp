// The process's main on the user's desktop: the desktop backend, the program, the end of the run.
#include "DesktopBackend.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

int RunOnDesktop(int, char**, TProgramEntry entry) {
  auto backend = std::make_unique<TDesktopBackend>();
  TDesktopBackend& desktop = *backend;
  UseBackend(std::move(backend));
  RunCatchingHalt(entry);
  desktop.Ending();
  return 0;
}
