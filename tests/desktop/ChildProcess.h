// A child process of a test: its stdin to write to, its stdout read line by line with a
// timeout, its stderr kept for the end, its exit code. Killed if still running at the end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Environment changes for a child: a value sets the variable, none removes it.
using TEnvironment = std::map<std::string, std::optional<std::string>>;

class TChildProcess {
 public:
  TChildProcess(const std::vector<std::string>& command, const TEnvironment& environment);
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  void Write(const std::string& text);
  // Ends the child's stdin, as the end of its input.
  void CloseInput();
  // The next line of stdout without its newline; none when the timeout passes or stdout ends.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // The exit code (128 + signal for a killed process); none while it runs past the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  // All of stderr, once the process has ended.
  std::string ErrorOutput();
  pid_t Pid() const { return pid_; }
  // The share of one core the child used (user and system time) while `during` ran.
  template <typename During>
  double CpuShare(During during) const {
    const double before = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    during();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return (CpuSeconds() - before) / wall;
  }
  // Its user and system time so far, in seconds.
  double CpuSeconds() const;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int error_ = -1;
  std::string buffered_;
  std::optional<int> exitCode_;
};

// A process's user and system time so far, in seconds; 0 when it cannot be read.
double CpuSecondsOf(pid_t pid);

// Runs a command to its end (at most 20 s) and returns its exit code.
int RunToEnd(const std::vector<std::string>& command, const TEnvironment& environment);
