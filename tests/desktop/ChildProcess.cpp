// Spawning, talking to and reaping the child processes of the desktop tests.
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts a child process with its three standard streams on pipes, then exchanges text with it and
// collects its exit code. The constructor builds the environment and argument arrays, spawns the
// child and keeps the parent's pipe ends. ReadLine and Wait poll against a deadline, and Wait
// stores the exit code once the child is reaped. The destructor relies on that stored code to
// decide whether a child is left to kill.
extern char** environ;

namespace {
std::vector<std::string> MergedEnvironment(const TEnvironment& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    // Inherited variables named in the changes are dropped here, so none appears twice. With
    // DISPLAY mapped to no value, the loop below adds nothing back and the child runs without it.
    if (!changes.count(variable.substr(0, variable.find('=')))) merged.push_back(variable);
  }
  for (const auto& [name, value] : changes)
    if (value) merged.push_back(name + "=" + *value);
  return merged;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. The
// closing null ends the array for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// An exit with 3 gives 3; a death by SIGKILL (9) gives 137.
int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& command,
                             const TEnvironment& environment) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps the parent's ends out of the child, which would otherwise hold its own
  // stdin open and never see its end. The dup2 copies lose the flag and survive.
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
    throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<std::string> arguments = command;
  std::vector<std::string> variables = MergedEnvironment(environment);
  const int failed = posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr,
                                  Pointers(arguments).data(), Pointers(variables).data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held these write ends, reading stdout or stderr would never reach the end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  output_ = out[0];
  error_ = err[0];
  if (failed) throw std::runtime_error("cannot start " + command[0]);
  signal(SIGPIPE, SIG_IGN);  // a child that ended must not end the test with it
}

TChildProcess::~TChildProcess() {
  // A reaped pid may already belong to another process, so only an unreaped child is killed.
  if (!exitCode_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(input_);
  close(output_);
  close(error_);
}

void TChildProcess::Write(const std::string& text) {
  if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("cannot write to the child");
}

void TChildProcess::CloseInput() {
  close(input_);
  // Keeps the destructor from closing a descriptor number that has since been reused.
  input_ = -1;
}

std::optional<std::string> TChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Buffered text comes first, even with a zero timeout: after reading "a\nb\nc", two calls
    // return a and b, while c waits for its newline.
    const std::size_t end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd output{output_, POLLIN, 0};
    if (poll(&output, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t count = read(output_, chunk, sizeof chunk);
    if (count <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(count));
  }
}

std::optional<int> TChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exitCode_) {
    int status = 0;
    // WNOHANG yields 0 while the child runs, so even a zero timeout checks once.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = ExitCodeOf(status);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return exitCode_;
}

std::string TChildProcess::ErrorOutput() {
  std::string text;
  char chunk[4096];
  // Blocks until the write end is closed everywhere.
  for (ssize_t count; (count = read(error_, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<std::size_t>(count));
  return text;
}

int RunToEnd(const std::vector<std::string>& command, const TEnvironment& environment) {
  TChildProcess child(command, environment);
  // On a timeout the result is -1, and the destructor kills the child.
  return child.Wait(std::chrono::seconds(20)).value_or(-1);
}

double TChildProcess::CpuSeconds() const {
  return CpuSecondsOf(pid_);
}

double CpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (pid <= 0 || !std::getline(stat, line)) return 0;
  // The fields after the command name, which may hold spaces, closed by the last ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  // Counting starts at 3, the state; fields 14 and 15 are user and system ticks. At 100 ticks a
  // second, 150 and 50 make 2 seconds.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}
