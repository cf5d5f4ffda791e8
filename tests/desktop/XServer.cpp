// Starting and stopping Xvfb and openbox.
#include "XServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace {
constexpr auto StartTimeout = std::chrono::seconds(15);

// Starts a program with its output thrown away and DISPLAY set when one is given; keepOpen is a
// descriptor the child inherits. The child dies with the test, even when the test is killed
// (a timeout), so that no server outlives it.
pid_t Start(std::vector<std::string> arguments, const std::string& display, int keepOpen = -1) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry)
    if (std::string(*entry).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*entry);
  if (!display.empty()) variables.push_back("DISPLAY=" + display);
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe calls from here on.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  if (keepOpen >= 0) fcntl(keepOpen, F_SETFD, 0);
  execvpe(argv[0], argv.data(), envp.data());
  _exit(127);
}

void Stop(pid_t& pid, int signalNumber) {
  if (pid <= 0) return;
  kill(pid, signalNumber);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// Xvfb writes the display number it chose, and a newline, once it accepts connections.
std::string ReadDisplayNumber(int from) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd input{from, POLLIN, 0};
    if (poll(&input, 1, 100) <= 0) continue;
    char c = 0;
    if (read(from, &c, 1) != 1) break;
    if (c == '\n') return ":" + number;
    number += c;
  }
  return {};
}

// Openbox announces itself before it manages windows; a window it has framed proves it does.
bool IsFramed(Display* display, Window window) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
  if (children) XFree(children);
  return parent != root;
}

bool AwaitWindowManager(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const Window trial =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(display, trial);
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  const auto await = [&](bool framed) {
    while (IsFramed(display, trial) != framed)
      if (std::chrono::steady_clock::now() >= deadline)
        return false;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
  };
  const bool managed = await(true);
  // Let the window manager let go of the trial window first: the next client gets the same
  // window ids, and openbox would take a new window for the old one.
  XUnmapWindow(display, trial);
  const bool released = managed && await(false);
  XCloseDisplay(display);
  return released;
}
}  // namespace

TXServer::TXServer(bool withWindowManager, int depth) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC)) return;
  server_ = Start({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0",
                   "1280x1024x" + std::to_string(depth), "-nolisten", "tcp"},
                  "", channel[1]);
  close(channel[1]);
  if (server_ > 0) display_ = ReadDisplayNumber(channel[0]);
  close(channel[0]);
  if (display_.empty() || !withWindowManager) return;
  windowManager_ = Start({"openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG}, display_);
  if (!AwaitWindowManager(display_)) display_.clear();
}

TXServer::~TXServer() {
  Stop(windowManager_, SIGTERM);
  Stop(server_, SIGTERM);
}

void TXServer::Kill() {
  Stop(server_, SIGKILL);
  Stop(windowManager_, SIGKILL);
}
