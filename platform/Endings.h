// Every way a run ends, in one table: its exit status and the line it writes on stderr. The
// runners run the entry through RunToItsEnd, so that an escaped exception, a signal from outside,
// the lost window system and a script's end all unwind the program's stack as Halt does (its
// destructors run, its files are complete) before the run ends the way the table says.
#pragma once

#include <atomic>
#include <string>
#include <typeinfo>

#include "ProgramEntry.h"
#include "SysUtils.h"

enum class TEnding {
  Finished,       // returned, Halt (Esc, the close button, the closing box): exit 0, no line
  Exception,      // an exception the program let escape: a box, a line, exit 1
  Signal,         // TERM, INT or HUP from outside: death by that signal (143, 130, 129)
  LostDisplay,    // the window system went away: its line, exit 1
  ScriptEnded,    // a scripted run whose script ran out while the program runs: its line, exit 3
  NotResponding,  // closed while it had made no kit call for a second: a line, exit 3
  OutOfMemory,    // "out of memory", exit 1
};

struct TEndingRow {
  TEnding Ending;
  int ExitStatus;
  // printf format of the line on stderr (nullptr: none); its one %s is the detail.
  const char* Line;
};

// The row of an ending.
const TEndingRow& EndingRow(TEnding ending);

// Asks the running program to end: the next pump on the kit's side starts Halt's unwinding. The
// first request counts; async-signal-safe. signal is the signal's number for TEnding::Signal.
void RequestEnding(TEnding ending, int signal = 0) noexcept;
// The ending asked for so far, Finished when none.
TEnding RequestedEnding() noexcept;
// The first request to end, as its TEnding's value plus its signal's number times 16; 0 while
// none came.
inline std::atomic<int> EndingRequest{0};
// Where the pump notices a request: Halt when one is waiting. Inline: every pump asks.
inline void HaltIfEndingRequested() {
  if (EndingRequest.load(std::memory_order_relaxed) != 0) Halt();
}

struct TRunEnd {
  TEnding Ending = TEnding::Finished;
  // The exception's type and what() for TEnding::Exception; the detail of the line otherwise.
  std::string Detail;
  int Signal = 0;
};

// Installs the system's handlers for the run (crashes, signals from outside, writes past a
// limit or into a closed pipe fail as writes), then runs the entry catching Halt's unwinding and
// any exception it lets escape. std::bad_alloc ends the run as ExitOutOfMemory does, after the
// unwinding.
TRunEnd RunToItsEnd(TProgramEntry entry);

// Ends a run that did not finish: shows the box of an escaped exception (when a window system is
// in use), writes the ending's line and returns its exit status, or dies by the signal. For
// TEnding::Finished it returns 0 and does nothing.
int FinishRun(const TRunEnd& end);
// The box text of an escaped exception.
std::string ExceptionBoxText(const std::string& detail);

// ---- Per system (posix/, windows/, web/) ----
// Installs the crash handlers and the handlers of the signals from outside; ignores the signals
// that would kill a process whose write fails.
void InstallEndingHandlers();
// Ends the process as the signal would have, its handler restored to the default.
[[noreturn]] void DieBySignal(int signal);
// The type of the exception being handled; none where the system's run-time cannot tell.
const std::type_info* CurrentExceptionType();
