// The process's main on the user's desktop: the desktop backend, the program, the end of the run.
#include "DesktopBackend.h"
#include "XSession.h"
#include "platform/Endings.h"
#include "platform/ProgramEntry.h"

int RunOnDesktop(int, char**, TProgramEntry entry) {
  auto backend = std::make_unique<TDesktopBackend>();
  TDesktopBackend& desktop = *backend;
  UseBackend(std::move(backend));
  TRunEnd end = RunToItsEnd(entry);
  if (end.Ending == TEnding::LostDisplay) end.Detail = DisplayName();
  desktop.Ending();
  return FinishRun(end);
}
