// The program's main in a web page: the browser backend, the program, the end shown in the page.
#include "WebBackend.h"
#include "platform/Endings.h"
#include "platform/ProgramEntry.h"
#include "platform/SysUtils.h"

int RunInBrowser(int, char**, TProgramEntry entry) {
  auto backend = std::make_unique<TWebBackend>();
  TWebBackend& web = *backend;
  UseBackend(std::move(backend));
  const TRunEnd end = RunToItsEnd(entry);
  if (end.Ending == TEnding::Finished) {
    web.Ending();
    return 0;
  }
  // The box, then the line, which the page shows under its end line.
  const int status = FinishRun(end);
  WebPage::End(true);
  return status;
}
