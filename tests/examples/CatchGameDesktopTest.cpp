// The catch game on a real X server of the test's own (Xvfb with openbox): its window of its
// own size and caption, centred and not maximised; Esc, which nearly always comes while the game
// waits out a frame, ends it; the basket goes while an arrow is held, and a catch's tone reaches
// ALSA's default device (its file plugin, in a home folder of the test's own).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
TEST(CatchGameOnDesktop, TheBasketGoesWhileAnArrowIsHeldAndACatchSoundsItsTone) {
  char folder[] = "/tmp/malorix-catch-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string home = folder, raw = home + "/tone.raw";
  std::ofstream(home + "/.asoundrc")
      << "pcm.!default { type file slave.pcm \"null\" file \"" << raw << "\" format \"raw\" }\n";
  TXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb or openbox did not start";
  TXProbe probe(server.Display());
  const TEnvironment environment{{"DISPLAY", server.Display()}, {"HOME", home}};
  TChildProcess game({CATCHGAME}, environment);
  const unsigned long window = probe.FindWindow("Fangen");
  ASSERT_NE(window, 0u) << game.ErrorOutput();
  constexpr TColor Blue = 0xFF0000;
  const auto basketAt = [&](std::int32_t left) {
    return probe.Pixel(window, left, 225) == Blue && probe.Pixel(window, left + 59, 225) == Blue &&
           (left == 0 || probe.Pixel(window, left - 1, 225) == clWhite) &&
           probe.Pixel(window, left + 60, 225) == clWhite;
  };
  ASSERT_TRUE(Eventually([&] { return basketAt(130); }));
  // The first ball falls into the basket in the middle: 100 ms of 880 Hz, 4410 samples.
  const auto toneHeard = [&] {
    std::error_code error;
    return std::filesystem::file_size(raw, error) == 4410 * 2;
  };
  EXPECT_TRUE(Eventually(toneHeard, Patience));
  // Held, Left takes the basket to the window's edge; let go there, it stays.
  RunToEnd({"xdotool", "keydown", "Left"}, environment);
  EXPECT_TRUE(Eventually([&] { return basketAt(0); }));
  RunToEnd({"xdotool", "keyup", "Left"}, environment);
  RunToEnd({"xdotool", "keydown", "Right"}, environment);
  EXPECT_TRUE(Eventually([&] { return probe.Pixel(window, 0, 225) == clWhite; }));
  RunToEnd({"xdotool", "keyup", "Right"}, environment);

  RunToEnd({"xdotool", "key", "Escape"}, environment);
  ASSERT_NE(probe.FindWindow("Malorix"), 0u) << "no box for Esc";
  RunToEnd({"xdotool", "key", "Return"}, environment);
  EXPECT_EQ(game.Wait(Patience), 0);
  std::filesystem::remove_all(home);
}
}  // namespace
