// Command-line runs that run out of memory end with one line, "out of memory", on stderr and
// exit code 1, wherever the allocation failed, instead of an abort.
#pragma once

#include <new>

// Writes what stdout holds so far, then the line, and ends the process. Allocates nothing.
[[noreturn]] void ExitOutOfMemory() noexcept;

// Runs body and returns its result. A std::bad_alloc ends the process as ExitOutOfMemory does:
// one that body lets out, and one that reaches std::terminate anywhere (thrown through a noexcept
// function or a destructor), from now on.
template <class TBody>
int RunOutOfMemoryGuarded(TBody&& body);

// ---- Implementation ----
void ExitOnUncaughtOutOfMemory();

template <class TBody>
int RunOutOfMemoryGuarded(TBody&& body) {
  ExitOnUncaughtOutOfMemory();
  try {
    return body();
  } catch (const std::bad_alloc&) {
    ExitOutOfMemory();
  }
}
