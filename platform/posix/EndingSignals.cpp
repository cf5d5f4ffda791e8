// The run's signal handlers on POSIX systems. A crash cannot unwind: its handler writes one line
// in plain words with write(2) alone, on a stack of its own (so that a stack overflow is
// reported too), and the process dies by the signal as it would have. TERM, INT and HUP only ask
// the program to end (the pump unwinds it); a second one ends it at once. A write past the file
// size limit or into a closed pipe fails as a write instead of killing the process.
#include <cxxabi.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/Endings.h"

namespace {
// The main thread's stack, for telling an overflow from another bad access.
std::uintptr_t stackLow = 0;
std::uintptr_t stackHigh = 0;
// Below the stack's lowest page an overflow may land this far.
constexpr std::uintptr_t GuardReach = 1 << 20;

alignas(16) char alternateStack[64 * 1024];

void WriteText(const char* text) {
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
}

const char* CrashText(int signal, const siginfo_t* info) {
  switch (signal) {
    case SIGSEGV: {
      const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
      if (stackHigh && address < stackHigh && address + GuardReach >= stackLow)
        return "its stack overflowed (a recursion that never ends, or a local array far too "
               "large)";
      return "a memory access through a bad pointer (a null pointer, a deleted object, or an "
             "index far out of range)";
    }
    case SIGBUS:
      return "a memory access the machine cannot make (a misaligned pointer, or a file that "
             "shrank under its mapping)";
    case SIGFPE:
      if (info->si_code == FPE_INTDIV) return "an integer division by zero";
      if (info->si_code == FPE_INTOVF) return "an integer division that overflows";
      return "an arithmetic error";
    case SIGILL:
      return "an instruction the processor cannot run (often a function that should return a "
             "value and ran off its end)";
    default:
      return "it aborted (std::abort, a failed assert or std::terminate)";
  }
}

void OnCrash(int signal, siginfo_t* info, void*) {
  WriteText("malorix: the program crashed: ");
  WriteText(CrashText(signal, info));
  WriteText("\n");
  // The handler was reset to the default on entry: a fault happens again on return, a raised
  // signal is delivered then.
  raise(signal);
}

void OnEndRequest(int signal) {
  if (RequestedEnding() != TEnding::Finished) DieBySignal(signal);
  RequestEnding(TEnding::Signal, signal);
}

void Handle(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_flags = SA_SIGINFO | flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void NoteMainStack() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* low = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
    stackLow = reinterpret_cast<std::uintptr_t>(low);
    stackHigh = stackLow + size;
  }
  pthread_attr_destroy(&attributes);
}
}  // namespace

void InstallEndingHandlers() {
  NoteMainStack();
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    Handle(crash, OnCrash, SA_ONSTACK | SA_RESETHAND);
  for (const int request : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction action {};
    action.sa_handler = OnEndRequest;
    // The program's own reads and writes go on; the pump's sleep ends at once.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(request, &action, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

void DieBySignal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}

const std::type_info* CurrentExceptionType() {
  return abi::__cxa_current_exception_type();
}
