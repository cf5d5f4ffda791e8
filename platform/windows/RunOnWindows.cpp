// The process's main on the user's Windows desktop: the Windows backend, the program, the end of
// the run.
#include "ParentConsole.h"
#include "WindowsBackend.h"
#include "platform/Endings.h"
#include "platform/ProgramEntry.h"

int RunOnDesktop(int, char**, TProgramEntry entry) {
  // Where the program says why it cannot start, or what it writes itself.
  UseParentConsole();
  auto backend = std::make_unique<TWindowsBackend>();
  TWindowsBackend& windows = *backend;
  UseBackend(std::move(backend));
  const TRunEnd end = RunToItsEnd(entry);
  windows.Ending();
  return FinishRun(end);
}
