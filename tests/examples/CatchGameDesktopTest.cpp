// The catch game on a real X server of the test's own (Xvfb with openbox): its window of its
// own size and caption, centred and not maximised, and Esc, which nearly always comes while
// the game waits out a frame, ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"

namespace {
constexpr std::chrono::seconds Patience{10};

TEST(CatchGameOnDesktop, OpensItsOwnWindowCentredAndEndsByEscDuringAWait) {
  TXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb or openbox did not start";
  TXProbe probe(server.Display());
  TChildProcess game({CATCHGAME}, {{"DISPLAY", server.Display()}});
  const unsigned long window = probe.FindWindow("Fangen");
  ASSERT_NE(window, 0u) << game.ErrorOutput();
  const TRect client = probe.ClientBounds(window);
  EXPECT_EQ(client.Width(), 320);
  EXPECT_EQ(client.Height(), 240);
  EXPECT_FALSE(probe.IsMaximized(window));
  // Centred: the frame's margins to the work area differ by a pixel at most on each axis. The
  // window is placed with the frame the window manager announces for new windows; one that does
  // not answer in time (a starved one, or one that never does) leaves the frame unknown, and then
  // the client area is what is centred.
  const TRect work = probe.WorkArea();
  const auto offCentre = [&](const TRect& r) {
    return std::max(std::abs((r.Left - work.Left) - (work.Right - r.Right)),
                    std::abs((r.Top - work.Top) - (work.Bottom - r.Bottom)));
  };
  EXPECT_LE(std::min(offCentre(probe.FrameBounds(window)), offCentre(probe.ClientBounds(window))),
            1)
      << "neither the frame nor the client area is centred";

  RunToEnd({"xdotool", "key", "Escape"}, {{"DISPLAY", server.Display()}});
  const unsigned long box = probe.FindWindow("Malorix");
  ASSERT_NE(box, 0u) << "no box for Esc";
  RunToEnd({"xdotool", "key", "Return"}, {{"DISPLAY", server.Display()}});
  EXPECT_EQ(game.Wait(Patience), 0);
}
}  // namespace
