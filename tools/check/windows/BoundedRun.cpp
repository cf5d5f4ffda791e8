// Bounded runs on Windows: the program is created suspended inside a job object that limits its
// memory and ends every process in it when the job is closed, given its own folder and the null
// device for input, and inherits only its own three handles. Windows has neither a limit on
// file sizes nor bubblewrap: programs run unconfined, with the time and memory limits.
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "tools/check/BoundedRun.h"

namespace {
// An argument as the C run-time's parser reads it back: quoted, with its backslashes doubled
// where they come before a quote.
std::string Quoted(const std::string& argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

std::string Reason(DWORD code) {
  char* text = nullptr;
  FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = text ? text : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

HANDLE OpenInherited(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What ended the process: exception codes (0xC0000005 and the like) are crashes.
void Judge(DWORD code, TRunOutcome& outcome) {
  if (code >= 0xC0000000u) {
    outcome.Signal = static_cast<int>(code);
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(code));
    outcome.SignalName = code == 0xC0000005u   ? std::string("access violation, ") + number
                         : code == 0xC00000FDu ? std::string("stack overflow, ") + number
                                               : std::string("exception ") + number;
    return;
  }
  outcome.ExitStatus = static_cast<int>(code);
}
}  // namespace

void PrepareSandbox() {
  std::fputs(
      "malorix-check: Windows has no sandbox for it: programs run unconfined (limits only)\n",
      stderr);
}

bool Sandboxed() {
  return false;
}

TRunOutcome RunBounded(const TRunRequest& request, const TRunLimits& limits) {
  TRunOutcome outcome;
  std::string commandLine = Quoted(request.Program);
  for (const std::string& argument : request.Arguments) commandLine += " " + Quoted(argument);
  HANDLE in = OpenInherited("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = OpenInherited(request.OutPath, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = OpenInherited(request.ErrPath, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  const auto closeAll = [&] {
    for (HANDLE handle : {in, out, err, job})
      if (handle && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  };
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE ||
      !job) {
    outcome.StartError = Reason(GetLastError());
    closeAll();
    return outcome;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION jobLimits{};
  jobLimits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (limits.MemoryMb > 0) {
    jobLimits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    jobLimits.ProcessMemoryLimit = static_cast<SIZE_T>(limits.MemoryMb) << 20;
  }
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &jobLimits, sizeof jobLimits);

  // Only these three handles are inherited, also while other runs start at the same time.
  HANDLE inheritedHandles[] = {in, out, err};
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributes(size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inheritedHandles,
                            sizeof inheritedHandles, nullptr, nullptr);
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = in;
  startup.StartupInfo.hStdOutput = out;
  startup.StartupInfo.hStdError = err;
  startup.lpAttributeList = list;
  PROCESS_INFORMATION process{};
  const auto start = std::chrono::steady_clock::now();
  const BOOL created =
      CreateProcessA(request.Program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                     request.Folder.c_str(), &startup.StartupInfo, &process);
  DeleteProcThreadAttributeList(list);
  if (!created) {
    outcome.StartError = Reason(GetLastError());
    closeAll();
    return outcome;
  }
  AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  const auto milliseconds = static_cast<DWORD>(limits.Seconds * 1000);
  if (WaitForSingleObject(process.hProcess, milliseconds) == WAIT_TIMEOUT) {
    outcome.TimedOut = true;
    TerminateJobObject(job, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!outcome.TimedOut) Judge(code, outcome);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Closing the job ends whatever the program started.
  closeAll();
  return outcome;
}

int ProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    int count = 0;
    for (; process; process &= process - 1) ++count;
    return count;
  }
  return 1;
}
