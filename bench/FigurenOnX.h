// The real figuren on a private X server, watched from outside as a user would watch it: the
// desktop tests' Xvfb with openbox, figuren started as a child process, XTest input, and its
// window's pixels read back by a client of our own and compared with the scene that the
// program's own classes draw here on a headless screen.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

struct _XDisplay;

using TClock = std::chrono::steady_clock;

// The programs compared side by side: figuren and its peers, as built here, and any named in
// MALORIX_BENCH_ALSO as NAME=PATH;NAME=PATH (another build of figuren, say). With the drawing
// peer, also the raw Xlib peer that leaves all drawing to the server: its picture is its own
// (OwnPicture), not figuren's pixels.
struct TProgram {
  std::string Name;
  std::string Path;
  // What its environment has beside the display.
  TEnvironment Environment = {};
  bool Peer = false;
  bool OwnPicture = false;
};
std::vector<TProgram> ProgramsToCompare(bool withDrawingPeer = false);

// Where the program draws its scene in the window: the five figures, their widest outlines,
// room for a move.
constexpr TRect SceneArea{0, 0, 600, 520};

// The pixels of a rectangle of the program's window as the program's own classes draw them.
// The first call makes the program's scene on a headless screen, the small circle selected as
// once the loop has begun; after that the caller may change the scene through BenchApplication.
std::vector<TColor> ExpectedPixels(const TRect& rect);

class TFigurenOnX {
 public:
  // The X server (its screen as Xvfb takes it: width x height x depth) and a connection of our
  // own to it; Ready() says whether they started.
  explicit TFigurenOnX(const std::string& screen = "1280x1024x24");
  ~TFigurenOnX();
  TFigurenOnX(const TFigurenOnX&) = delete;
  TFigurenOnX& operator=(const TFigurenOnX&) = delete;

  bool Ready() const { return connection_ != nullptr; }

  // Starts figuren, or a peer program showing the same scene under the same caption, and
  // returns at once; Stop ends it (killed), then its window is gone.
  void Start(const std::string& program = FIGUREN_PATH, const TEnvironment& environment = {});
  void Stop();
  // figuren's window once it exists, looking again each call; 0 until then.
  unsigned long Window();
  // Whether the window shows exactly these pixels in the rectangle.
  bool Shows(const TRect& rect, const std::vector<TColor>& expected);
  // Waits up to the timeout until it does, looking as often as it can; the time it was first
  // seen, none on timeout.
  std::optional<TClock::time_point> AwaitPixels(const TRect& rect,
                                                const std::vector<TColor>& expected,
                                                std::chrono::milliseconds timeout);
  // What the window shows in the rectangle once it shows more than a white background and has
  // then stayed 300 ms unchanged: a picture the program draws its own way; empty on timeout.
  std::vector<TColor> SettledPixels(const TRect& rect, std::chrono::milliseconds timeout);
  // The program's process id, found among our children; -1 when it is not running.
  pid_t Pid() const;
  // Its exit code once it ends within the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  std::string ErrorOutput();

  // Input through XTest, as a keyboard and a mouse would give it. Keys by X keysym name.
  void StrikeKey(const std::string& keysymName);
  // The left button at a point of the window's client area: held long enough for the program's
  // loop to see it down, or clicked twice in quick succession.
  void Press(std::int32_t x, std::int32_t y);
  void DoubleClick(std::int32_t x, std::int32_t y);
  // The pointer to a point of the window's client area, no button held.
  void MoveMouse(std::int32_t x, std::int32_t y);

  TXProbe& Probe() { return *probe_; }
  _XDisplay* Connection() { return connection_; }

 private:
  void PointAt(std::int32_t x, std::int32_t y);
  void Button(bool down);

  TXServer server_;
  std::unique_ptr<TXProbe> probe_;
  _XDisplay* connection_ = nullptr;
  std::unique_ptr<TChildProcess> figuren_;
  std::string name_;
  unsigned long window_ = 0;
};
