// Bounded runs on POSIX systems: fork, limits set in the child (only async-signal-safe calls
// there, since the checker runs several at once from threads), exec, and a pidfd watched with the
// time limit. Where bubblewrap works, the program runs inside it with no network, its own process
// numbers and only its folder writable.
#include "tools/check/BoundedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {
std::string bwrapPath;

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// The sandbox's command line before the program's own: everything visible and read-only, the
// program's folder writable, a fresh /dev and /proc, no network.
std::vector<std::string> SandboxPrefix(const std::string& folder) {
  return {bwrapPath,
          "--unshare-net",
          "--unshare-pid",
          "--unshare-ipc",
          "--die-with-parent",
          "--ro-bind",
          "/",
          "/",
          "--dev",
          "/dev",
          "--proc",
          "/proc",
          "--bind",
          folder,
          folder,
          "--chdir",
          folder,
          "--"};
}

// The environment without a display.
std::vector<std::string> Environment() {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0) continue;
    kept.push_back(text);
  }
  return kept;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

struct TChildSetup {
  const char* Folder;
  int In, Out, Err, Report;
  rlim_t Memory, FileSize;
};

// In the child, between fork and exec: async-signal-safe calls only. A failure is reported as
// its errno through the pipe.
[[noreturn]] void StartChild(const TChildSetup& setup, const char* program, char** argv,
                             char** envp) {
  setpgid(0, 0);
  const rlimit files{setup.FileSize, setup.FileSize};
  const rlimit memory{setup.Memory, setup.Memory};
  const rlimit noCore{0, 0};
  if (dup2(setup.In, 0) < 0 || dup2(setup.Out, 1) < 0 || dup2(setup.Err, 2) < 0 ||
      chdir(setup.Folder) != 0 || setrlimit(RLIMIT_FSIZE, &files) != 0 ||
      setrlimit(RLIMIT_CORE, &noCore) != 0 ||
      (setup.Memory != RLIM_INFINITY && setrlimit(RLIMIT_AS, &memory) != 0)) {
  } else {
    execve(program, argv, envp);
  }
  const int error = errno;
  (void)!write(setup.Report, &error, sizeof error);
  _exit(127);
}

int OpenForChild(const std::string& path, int flags) {
  return open(path.c_str(), flags | O_CLOEXEC, 0600);
}
}  // namespace

void PrepareSandbox() {
  const std::string bwrap = FindOnPath("bwrap");
  if (!bwrap.empty()) {
    // bubblewrap is there; whether this machine lets it make namespaces shows by trying.
    bwrapPath = bwrap;
    const std::string probe = "'" + bwrap +
                              "' --unshare-net --unshare-pid --ro-bind / / --dev /dev"
                              " --proc /proc true >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return;
    bwrapPath.clear();
  }
  std::fprintf(stderr, "malorix-check: %s: programs run unconfined (limits only)\n",
               bwrap.empty() ? "bubblewrap (bwrap) is not installed"
                             : "bubblewrap cannot make its namespaces here");
}

bool Sandboxed() {
  return !bwrapPath.empty();
}

TRunOutcome RunBounded(const TRunRequest& request, const TRunLimits& limits) {
  TRunOutcome outcome;
  std::vector<std::string> command =
      Sandboxed() ? SandboxPrefix(request.Folder) : std::vector<std::string>{};
  command.push_back(request.Program);
  command.insert(command.end(), request.Arguments.begin(), request.Arguments.end());
  std::vector<std::string> environment = Environment();
  std::vector<char*> argv = Pointers(command);
  std::vector<char*> envp = Pointers(environment);

  const int in = OpenForChild("/dev/null", O_RDONLY);
  const int out = OpenForChild(request.OutPath, O_WRONLY | O_CREAT | O_TRUNC);
  const int err = OpenForChild(request.ErrPath, O_WRONLY | O_CREAT | O_TRUNC);
  int report[2] = {-1, -1};
  const auto closeAll = [&] {
    for (const int fd : {in, out, err, report[0], report[1]})
      if (fd >= 0) close(fd);
  };
  if (in < 0 || out < 0 || err < 0 || pipe2(report, O_CLOEXEC) != 0) {
    outcome.StartError = std::strerror(errno);
    closeAll();
    return outcome;
  }
  const auto MegaBytes = [](std::int64_t mb) {
    return mb > 0 ? static_cast<rlim_t>(mb) << 20 : RLIM_INFINITY;
  };
  const TChildSetup setup{
      request.Folder.c_str(),  in, out, err, report[1], MegaBytes(limits.MemoryMb),
      MegaBytes(limits.FileMb)};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) StartChild(setup, argv[0], argv.data(), envp.data());
  if (pid < 0) {
    outcome.StartError = std::strerror(errno);
    closeAll();
    return outcome;
  }
  setpgid(pid, pid);
  close(report[1]);
  report[1] = -1;
  int childError = 0;
  if (read(report[0], &childError, sizeof childError) == sizeof childError)
    outcome.StartError = std::strerror(childError);

  // Wait for the end without reaping it, so that the process group cannot be reused before it
  // is killed: whatever the program started ends with it.
  const int watch = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const auto deadline = start + std::chrono::duration<double>(limits.Seconds);
  while (watch >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{watch, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (polled > 0) break;
    if (polled == 0) {
      outcome.TimedOut = true;
      break;
    }
    if (errno != EINTR) break;
  }
  if (watch < 0)
    outcome.StartError = std::string("cannot watch the program: ") + std::strerror(errno);
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (watch >= 0) close(watch);
  closeAll();
  if (WIFEXITED(status)) outcome.ExitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.Signal = WTERMSIG(status);
  // Inside its own process numbers the program is not bubblewrap's child but that of the init
  // it makes, which passes a signal's end on as the shell does: 128 and the signal.
  if (Sandboxed() && outcome.ExitStatus > 128 && outcome.ExitStatus < 128 + NSIG) {
    outcome.Signal = outcome.ExitStatus - 128;
    outcome.ExitStatus = -1;
  }
  if (outcome.Signal != 0)
    outcome.SignalName =
        "signal " + std::to_string(outcome.Signal) + ", " + strsignal(outcome.Signal);
  return outcome;
}

int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}
