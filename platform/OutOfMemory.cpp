// Out of memory: the message path uses only the stack and write(2); a terminate handler turns an
// uncaught std::bad_alloc into the same line and passes everything else to the previous handler.
#include "OutOfMemory.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {
std::terminate_handler previousHandler = nullptr;

[[noreturn]] void OnTerminate() {
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      ExitOutOfMemory();
    } catch (...) {
    }
  }
  if (previousHandler) previousHandler();
  std::abort();
}
}  // namespace

void ExitOutOfMemory() noexcept {
  std::fflush(stdout);
  static constexpr char Message[] = "out of memory\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Message, sizeof Message - 1);
  std::_Exit(1);
}

void ExitOnUncaughtOutOfMemory() {
  const std::terminate_handler old = std::set_terminate(OnTerminate);
  if (old != OnTerminate) previousHandler = old;
}
