// figuren on its own X server: starting and stopping it, its pixels, XTest input.
#include "FigurenOnX.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BenchApplication.h"
#include "ServerPixels.h"
#include "platform/headless/HeadlessBackend.h"

// Xlib names a type Screen, which is the name of the platform's screen object.
#define Screen XScreen
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#undef Screen

namespace {
// The title by which Window() finds the program's window; a peer is found by it too, so it must
// match what each of them shows.
constexpr const char* Caption = "Malorix Version 2.3.2";
constexpr auto WindowTimeout = std::chrono::seconds(10);
}  // namespace

std::vector<TColor> ExpectedPixels(const TRect& rect) {
  // Only the first call sets up the headless screen; later calls read the same scene, with
  // whatever the caller has changed in it since.
  if (!HasBackend()) UseBackend(std::make_unique<THeadlessBackend>());
  BenchApplication();
  return PixelsOf(ScreenForm->Surface(), rect);
}

std::vector<TProgram> ProgramsToCompare(bool withDrawingPeer) {
  std::vector<TProgram> programs{{.Name = "figuren", .Path = FIGUREN_PATH},
                                 {.Name = "raw Xlib peer", .Path = XLIB_PEER_PATH, .Peer = true}};
  if (withDrawingPeer)
    programs.push_back({.Name = "raw Xlib drawing peer",
                        .Path = XLIB_DRAWING_PEER_PATH,
                        .Peer = true,
                        .OwnPicture = true});
  // Built where SDL2 is installed.
  if (*SDL_PEER_PATH)
    programs.push_back({.Name = "SDL2 peer", .Path = SDL_PEER_PATH, .Peer = true});
  const char* also = std::getenv("MALORIX_BENCH_ALSO");
  std::string rest = also ? also : "";
  while (!rest.empty()) {
    // With "a=x;b=y" the first pass takes "a=x" and erases four characters; then find gives npos,
    // end becomes 3, and the erase, capped at the size, empties the rest.
    const std::size_t end = std::min(rest.find(';'), rest.size());
    const std::string item = rest.substr(0, end);
    rest.erase(0, std::min(end + 1, rest.size()));
    // An item without '=' is skipped. The first '=' splits, so a path may contain more of them.
    const std::size_t equals = item.find('=');
    if (equals != std::string::npos)
      programs.push_back(TProgram{item.substr(0, equals), item.substr(equals + 1)});
  }
  return programs;
}

TFigurenOnX::TFigurenOnX(const std::string& screen) : server_(true, screen) {
  // With no server, connection_ stays null, so Ready() is false, and probe_ is null as well.
  if (server_.Display().empty()) return;
  probe_ = std::make_unique<TXProbe>(server_.Display());
  connection_ = XOpenDisplay(server_.Display().c_str());
}

TFigurenOnX::~TFigurenOnX() {
  Stop();
  if (connection_) XCloseDisplay(connection_);
}

// Forgets the previous window without waiting for it to go, so a running program is ended with
// Stop first.
void TFigurenOnX::Start(const std::string& program, const TEnvironment& environment) {
  window_ = 0;
  // The name as the kernel writes it in /proc/PID/stat, cut to 15 characters and in parentheses:
  // xlib_drawing_peer becomes (xlib_drawing_pe). Pid() compares against it.
  name_ = "(" + std::filesystem::path(program).filename().string().substr(0, 15) + ")";
  TEnvironment all = environment;
  // Set last, so that it replaces any DISPLAY the caller passed.
  all["DISPLAY"] = server_.Display();
  figuren_ = std::make_unique<TChildProcess>(std::vector<std::string>{program}, all);
}

void TFigurenOnX::Stop() {
  if (!figuren_) return;
  figuren_.reset();
  // The server drops a killed client's windows once it notices; the next run must not find them.
  if (window_) Eventually([&] { return !probe_->Exists(window_); }, WindowTimeout);
  window_ = 0;
}

// Asks once without waiting. A window found is kept until Stop, or until Shows can no longer read
// it.
unsigned long TFigurenOnX::Window() {
  if (!window_) window_ = probe_->FindWindow(Caption, std::chrono::milliseconds(0));
  return window_;
}

bool TFigurenOnX::Shows(const TRect& rect, const std::vector<TColor>& expected) {
  if (!Window()) return false;
  const std::vector<TColor> shown = ServerPixels(connection_, window_, rect);
  // Not readable: not mapped yet, or gone, as a window that a program makes anew; looked for
  // again.
  if (shown.empty()) window_ = 0;
  return shown == expected;
}

std::optional<TClock::time_point> TFigurenOnX::AwaitPixels(const TRect& rect,
                                                           const std::vector<TColor>& expected,
                                                           std::chrono::milliseconds timeout) {
  const TClock::time_point deadline = TClock::now() + timeout;
  for (;;) {
    const bool shown = Shows(rect, expected);
    // Taken after the read, so the time includes it. As the deadline is checked last, even a zero
    // timeout gets one look, and pixels seen late still count.
    const TClock::time_point now = TClock::now();
    if (shown) return now;
    if (now >= deadline) return std::nullopt;
    // Without a window there is nothing to read yet; asking the server for one costs it a walk
    // over all windows, so not in a tight loop.
    if (!window_) std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

std::vector<TColor> TFigurenOnX::SettledPixels(const TRect& rect,
                                               std::chrono::milliseconds timeout) {
  const TClock::time_point deadline = TClock::now() + timeout;
  const std::vector<TColor> white(static_cast<std::size_t>(rect.Width()) * rect.Height(), clWhite);
  std::vector<TColor> last;
  while (TClock::now() < deadline) {
    std::vector<TColor> shown =
        Window() ? ServerPixels(connection_, window_, rect) : std::vector<TColor>{};
    // Two equal reads in a row, 300 ms apart, so a result takes at least that long.
    if (!shown.empty() && shown != white && shown == last) return shown;
    last = std::move(shown);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return {};
}

pid_t TFigurenOnX::Pid() const {
  if (!figuren_) return -1;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    pid_t pid = -1, parent = -1;
    std::string name;
    char state = 0;
    // The line begins with pid, name, state and parent. An entry without such a file fails the
    // reads and is passed over. Since >> stops at a blank, the program's file name must not
    // contain one.
    if (stat >> pid >> name >> state >> parent && parent == getpid() && name == name_) return pid;
  }
  return -1;
}

std::optional<int> TFigurenOnX::Wait(std::chrono::milliseconds timeout) {
  return figuren_ ? figuren_->Wait(timeout) : std::nullopt;
}

// Ends a program that is still running: call it only when done with it.
std::string TFigurenOnX::ErrorOutput() {
  if (!figuren_) return {};
  // Its stderr ends with it.
  if (!figuren_->Wait(std::chrono::milliseconds(0))) {
    const pid_t pid = Pid();
    // The check matters: kill with -1 would signal every process we may signal.
    if (pid > 0) kill(pid, SIGKILL);
    figuren_->Wait(WindowTimeout);
  }
  return figuren_->ErrorOutput();
}

void TFigurenOnX::StrikeKey(const std::string& keysymName) {
  // XTest takes key codes, not keysyms, and no modifier is pressed: a keysym that needs Shift
  // arrives as the key's unshifted one.
  const KeyCode code = XKeysymToKeycode(connection_, XStringToKeysym(keysymName.c_str()));
  XTestFakeKeyEvent(connection_, code, True, CurrentTime);
  XTestFakeKeyEvent(connection_, code, False, CurrentTime);
  XFlush(connection_);
}

// XTest wants screen coordinates: with the client area at (10, 30), point (100, 100) becomes (110,
// 130). The motion stays in Xlib's buffer until the caller flushes.
void TFigurenOnX::PointAt(std::int32_t x, std::int32_t y) {
  const TRect client = probe_->ClientBounds(Window());
  XTestFakeMotionEvent(connection_, -1, client.Left + x, client.Top + y, CurrentTime);
}

void TFigurenOnX::Button(bool down) {
  XTestFakeButtonEvent(connection_, 1, down ? True : False, CurrentTime);
  XFlush(connection_);
}

void TFigurenOnX::Press(std::int32_t x, std::int32_t y) {
  PointAt(x, y);
  // Button flushes, so the press, with the motion before it, is sent before the sleep and not
  // together with the release.
  Button(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Button(false);
}

void TFigurenOnX::MoveMouse(std::int32_t x, std::int32_t y) {
  PointAt(x, y);
  XFlush(connection_);
}

void TFigurenOnX::DoubleClick(std::int32_t x, std::int32_t y) {
  PointAt(x, y);
  for (const bool down : {true, false, true, false}) Button(down);
}
