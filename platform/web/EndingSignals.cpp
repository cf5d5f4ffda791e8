// The run's handlers in a web page: a page has no signals, and a trap (a division by zero, an
// overflowed stack) ends the program in the page itself, whose end line says that it failed and
// why (page.js).
#include <cstdlib>

#include "platform/Endings.h"

void InstallEndingHandlers() {}

void DieBySignal(int signal) {
  std::_Exit(128 + signal);
}

// The browser's run-time names no type of an exception caught as any.
const std::type_info* CurrentExceptionType() {
  return nullptr;
}
