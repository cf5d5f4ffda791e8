// Starting and stopping Xvfb and the window managers.
#include "XServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

extern char** environ;

namespace {
constexpr auto StartTimeout = std::chrono::seconds(15);

// Starts a program with its output thrown away and DISPLAY set when one is given; keepOpen is a
// descriptor the child inherits. The child dies with the test, even when the test is killed
// (a timeout), so that no server outlives it.
pid_t Start(std::vector<std::string> arguments, const std::string& display, int keepOpen = -1,
            const std::string& home = {}) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable(*entry);
    if (variable.rfind("DISPLAY=", 0) != 0 && (home.empty() || variable.rfind("HOME=", 0) != 0))
      variables.push_back(variable);
  }
  if (!display.empty()) variables.push_back("DISPLAY=" + display);
  if (!home.empty()) variables.push_back("HOME=" + home);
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

// Asks the process to end, and kills it when it has not after a while.
void Stop(pid_t& pid, int signalNumber) {
  if (pid <= 0) return;
  kill(pid, signalNumber);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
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

// A window manager takes the root's children in charge (it redirects their requests) before
// it frames any of them.
bool HasTakenRoot(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  bool taken = false;
  XWindowAttributes root;
  while (!(taken = XGetWindowAttributes(display, DefaultRootWindow(display), &root) &&
                   (root.all_event_masks & SubstructureRedirectMask)) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  XCloseDisplay(display);
  return taken;
}

// The parent of a window, None when it is gone.
Window ParentOf(Display* display, Window window) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent;
}

bool IsChildOfRoot(Display* display, Window window) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return false;
  const bool found = std::find(children, children + count, window) != children + count;
  if (children) XFree(children);
  return found;
}

// Window managers announce themselves before they manage windows; a window framed proves it.
bool AwaitWindowManager(const std::string& name) {
  Display* display = XOpenDisplay(name.c_str());
  if (!display) return false;
  const Window root = DefaultRootWindow(display);
  const Window trial = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(display, trial);
  const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
  const auto await = [&](auto condition) {
    while (!condition())
      if (std::chrono::steady_clock::now() >= deadline)
        return false;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
  };
  Window frame = None;
  const bool managed = await([&] { return (frame = ParentOf(display, trial)) != root; });
  // Let the window manager let go of the trial window first: the next client gets the same
  // window ids, and a window manager would take a new window for the old one. It lets go of
  // a destroyed window by destroying its frame.
  XDestroyWindow(display, trial);
  const bool released = managed && await([&] { return !IsChildOfRoot(display, frame); });
  XCloseDisplay(display);
  return released;
}
}  // namespace

TXServer::TXServer(bool withWindowManager, const std::string& screen) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC)) return;
  server_ = Start({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0", screen,
                   "-nolisten", "tcp"},
                  "", channel[1]);
  close(channel[1]);
  if (server_ > 0) display_ = ReadDisplayNumber(channel[0]);
  close(channel[0]);
  if (display_.empty() || !withWindowManager) return;
  if (!StartWindowManager("openbox", true)) display_.clear();
}

bool TXServer::StartWindowManager(const std::string& name, bool awaitManaging) {
  // How each is started: without a session manager, compositor or interactive placement.
  static const std::map<std::string, std::vector<std::string>> commands{
      {"openbox", {"openbox", "--sm-disable", "--config-file", OPENBOX_CONFIG}},
      {"fluxbox", {"fluxbox"}},
      {"xfwm4", {"dbus-run-session", "xfwm4", "--compositor=off", "--sm-client-disable"}},
      {"icewm", {"icewm"}},
      {"twm", {"twm", "-f", TWM_CONFIG}}};
  const auto command = commands.find(name);
  if (command == commands.end() || display_.empty()) return false;
  std::string home = (std::filesystem::temp_directory_path() / "malorix-wm-XXXXXX").string();
  if (!mkdtemp(home.data())) return false;
  home_ = home;
  if (name == "fluxbox") {
    // Its default style sets a wallpaper and, failing, says so in a window over ours.
    std::filesystem::create_directory(home_ + "/.fluxbox");
    std::ofstream(home_ + "/.fluxbox/overlay") << "background: none\n";
    std::ofstream(home_ + "/.fluxbox/init")
        << "session.styleOverlay: " << home_ << "/.fluxbox/overlay\n";
  }
  windowManager_ = Start(command->second, display_, -1, home_);
  return awaitManaging ? AwaitWindowManager(display_) : HasTakenRoot(display_);
}

TXServer::~TXServer() {
  Stop(windowManager_, SIGTERM);
  Stop(server_, SIGTERM);
  if (!home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
}

void TXServer::Kill() {
  Stop(server_, SIGKILL);
  Stop(windowManager_, SIGKILL);
}
