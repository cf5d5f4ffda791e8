// The tests' one X server and wineserver, and reading a Wine window's client area.
#include "WineSession.h"

#include <chrono>

namespace {
constexpr const char* DesktopTitle = "Malorix - Wine desktop";
// How a window is told from its caption and border: a run of white rows or columns.
constexpr std::int32_t WhiteRun = 4;
}  // namespace

TWineSession& TWineSession::Get() {
  static TWineSession session;
  return session;
}

TEnvironment TWineSession::Environment() const {
  return {{"DISPLAY", server_.Display()},
          {"WINEPREFIX", WINE_PREFIX},
          {"WINEDEBUG", "-all"},
          {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
}

TWineSession::TWineSession() {
  if (server_.Display().empty()) return;
  probe_ = std::make_unique<TXProbe>(server_.Display());
  // Persistent until told to end, so that each program starts on a running server; one that
  // runs already (started by the test command) answers 2 and serves as well.
  const int persistent = RunToEnd({"wineserver", "-p"}, Environment());
  // Wine's services start with the first program, and would hold its output open: they start
  // now, with a program whose output nobody waits for.
  ready_ = (persistent == 0 || persistent == 2) &&
           RunToEnd({"wine", "cmd", "/c", "exit"}, Environment()) == 0;
}

TWineSession::~TWineSession() {
  if (ready_) RunToEnd({"wineserver", "-k"}, Environment());
}

std::unique_ptr<TChildProcess> TWineSession::Start(const std::string& program,
                                                   const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"wine", program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  auto child = std::make_unique<TChildProcess>(command, Environment());
  // The virtual desktop comes with the first program and stays while one runs.
  if (!desktop_) desktop_ = probe_->FindWindow(DesktopTitle, std::chrono::seconds(30));
  return child;
}

int TWineSession::Run(const std::vector<std::string>& command) {
  return RunToEnd(command, Environment());
}

TPicture TWineSession::Shown(const TRect& rect) {
  return {rect.Width(), rect.Height(), probe_->Pixels(desktop_, rect)};
}

TRect TWineSession::ClientOf(unsigned long window) {
  const TSize screen = probe_->ScreenSize();
  const TRect frame = probe_->ClientBounds(window).Intersect({0, 0, screen.Width, screen.Height});
  if (frame.IsEmpty() || !desktop_) return {};
  const TPicture shown = Shown(frame);
  const auto whiteColumn = [&](std::int32_t x, std::int32_t y) {
    for (std::int32_t i = 0; i < WhiteRun; ++i)
      if (y + i >= shown.Height || shown.At(x, y + i) != clWhite) return false;
    return true;
  };
  const auto whiteRow = [&](std::int32_t x, std::int32_t y) {
    for (std::int32_t i = 0; i < WhiteRun; ++i)
      if (x + i >= shown.Width || shown.At(x + i, y) != clWhite) return false;
    return true;
  };
  // The programs' pictures leave the right and bottom of the screen white.
  const std::int32_t column = shown.Width - 2 * WhiteRun;
  TRect client{0, 0, shown.Width, shown.Height};
  while (client.Top < shown.Height && !whiteColumn(column, client.Top)) ++client.Top;
  while (client.Bottom > client.Top && shown.At(column, client.Bottom - 1) != clWhite)
    --client.Bottom;
  const std::int32_t row = client.Bottom - 2 * WhiteRun;
  if (row < client.Top) return {};
  while (client.Left < shown.Width && !whiteRow(client.Left, row)) ++client.Left;
  while (client.Right > client.Left && shown.At(client.Right - 1, row) != clWhite) --client.Right;
  return {frame.Left + client.Left, frame.Top + client.Top, frame.Left + client.Right,
          frame.Top + client.Bottom};
}
