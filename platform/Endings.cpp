// The table of endings, the requests to end from outside the program, and the run that catches
// whatever ends it.
#include "Endings.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

#include "Backend.h"
#include "Dialogs.h"
#include "OutOfMemory.h"
#include "SysUtils.h"

namespace {
// Turns whatever stops the program into a TRunEnd, and that into an exit status. RequestEnding
// stores the first outside request in EndingRequest, the pump answers it with Halt's unwinding,
// and RunToItsEnd reads it back once the stack is unwound. FinishRun comes last: it shows the box,
// writes the line and picks the status from the table.
constexpr TEndingRow Rows[] = {
    {TEnding::Finished, 0, nullptr},
    {TEnding::Exception, 1,
     "malorix: the program ended because of an error it did not catch: %s\n"},
    {TEnding::Signal, 128, nullptr},  // plus the signal's number, as the shell shows it
    {TEnding::LostDisplay, 1, "malorix: lost the connection to the X server on display \"%s\"\n"},
    {TEnding::ScriptEnded, 3, "%s\n"},
    {TEnding::NotResponding, 3,
     "malorix: the program did not respond for a second (it made no call of the kit) and was "
     "ended\n"},
    {TEnding::OutOfMemory, 1, "out of memory\n"},
};

static_assert(std::atomic<int>::is_always_lock_free, "requests come from signal handlers");

std::string Demangled(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; the raw name stands in when
  // it fails.
  const std::unique_ptr<char, decltype(&std::free)> plain(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && plain ? plain.get() : name;
}
}  // namespace

const TEndingRow& EndingRow(TEnding ending) {
  for (const TEndingRow& row : Rows)
    if (row.Ending == ending) return row;
  return Rows[0];
}

void RequestEnding(TEnding ending, int signal) noexcept {
  int none = 0;
  // One integer holds both values, so a single atomic step sets them: Signal (2) with signal 15
  // gives 2 + 15 * 16 = 242, which % 16 and / 16 take apart again. The exchange succeeds only from
  // 0.
  EndingRequest.compare_exchange_strong(none, static_cast<int>(ending) + signal * 16);
}

TEnding RequestedEnding() noexcept {
  return static_cast<TEnding>(EndingRequest.load() % 16);
}

TRunEnd RunToItsEnd(TProgramEntry entry) {
  InstallEndingHandlers();
  TRunEnd end;
  try {
    RunCatchingHalt(entry);
  } catch (const std::bad_alloc&) {
    ExitOutOfMemory();
  } catch (const std::exception& error) {
    end.Ending = TEnding::Exception;
    end.Detail = Demangled(typeid(error).name()) + ": " + error.what();
  } catch (...) {
    end.Ending = TEnding::Exception;
    const std::type_info* type = CurrentExceptionType();
    end.Detail = type ? "an exception of type " + Demangled(type->name()) : "an unknown exception";
  }
  // An escaped exception outranks a waiting request; only a run that returned or halted takes its
  // ending from EndingRequest.
  if (end.Ending == TEnding::Finished) {
    const int request = EndingRequest.load();
    end.Ending = static_cast<TEnding>(request % 16);
    end.Signal = request / 16;
  }
  return end;
}

std::string ExceptionBoxText(const std::string& detail) {
  return "Das Programm wurde wegen eines Fehlers beendet, den es nicht abgefangen hat:\n\n" +
         detail;
}

int FinishRun(const TRunEnd& end) {
  const TEndingRow& row = EndingRow(end.Ending);
  if (end.Ending == TEnding::Exception && BackendStarted())
    ShowErrorBox("Fehler", ExceptionBoxText(end.Detail));
  // Death by a signal skips the C library's flush at exit, so buffered output goes out first.
  std::fflush(stdout);
  if (end.Ending == TEnding::Signal) DieBySignal(end.Signal);
  if (row.Line) std::fprintf(stderr, row.Line, end.Detail.c_str());
  return row.ExitStatus;
}
