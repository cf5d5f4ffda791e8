// The run's handlers on Windows. A crash cannot unwind: an unhandled-exception filter writes one
// line in plain words, with the system's calls alone, and the system ends the process as it
// would have. Ctrl+C and Ctrl+Break in the console only ask the program to end (the pump
// unwinds it); a second one ends it at once.
#include <cxxabi.h>
#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/Endings.h"

namespace {
void WriteText(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written,
            nullptr);
}

const char* CrashText(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR:
      return "a memory access through a bad pointer (a null pointer, a deleted object, or an "
             "index far out of range)";
    case EXCEPTION_STACK_OVERFLOW:
      return "its stack overflowed (a recursion that never ends, or a local array far too "
             "large)";
    case EXCEPTION_DATATYPE_MISALIGNMENT:
      return "a memory access the machine cannot make (a misaligned pointer)";
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
      return "an integer division by zero";
    case EXCEPTION_INT_OVERFLOW:
      return "an integer division that overflows";
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      return "an instruction the processor cannot run (often a function that should return a "
             "value and ran off its end)";
    default:
      return "a fault the system reported";
  }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  WriteText("malorix: the program crashed: ");
  WriteText(CrashText(exception->ExceptionRecord->ExceptionCode));
  WriteText("\n");
  return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int) {
  WriteText(
      "malorix: the program crashed: it aborted (std::abort, a failed assert or "
      "std::terminate)\n");
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (RequestedEnding() != TEnding::Finished) DieBySignal(SIGINT);
  RequestEnding(TEnding::Signal, SIGINT);
  return TRUE;
}
}  // namespace

void InstallEndingHandlers() {
  // Room for the filter to run on a stack that overflowed.
  ULONG reserve = 64 * 1024;
  SetThreadStackGuarantee(&reserve);
  SetUnhandledExceptionFilter(OnCrash);
  std::signal(SIGABRT, OnAbort);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void DieBySignal(int signal) {
  // A Windows process has no death by a signal; its exit code says which, as a shell's would.
  std::_Exit(128 + signal);
}

const std::type_info* CurrentExceptionType() {
  return abi::__cxa_current_exception_type();
}
