// The program's main in a web page: the browser backend, the program, the end shown in the page.
#include "WebBackend.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

int RunInBrowser(int, char**, TProgramEntry entry) {
  auto backend = std::make_unique<TWebBackend>();
  TWebBackend& web = *backend;
  UseBackend(std::move(backend));
  RunCatchingHalt(entry);
  web.Ending();
  return 0;
}
