// The dice game on a real X server of the test's own (Xvfb with openbox): its window captioned in
// UTF-8, its texts in their sizes as in its scripted run, which the guide's picture shows, the
// throws counted as there, and a key that ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/XProbe.h"
#include "tests/desktop/XServer.h"
#include "tests/platform/PngReader.h"

namespace {
constexpr std::chrono::seconds Patience{10};

// Waits, within bounds, until the window shows the picture's pixels in that part of it. The
// dice themselves may differ: on the desktop chance is not the scripted run's.
bool ShowsPart(TXProbe& probe, unsigned long window, const TPngPicture& picture,
               const TRect& part) {
  std::vector<TColor> expected;
  for (std::int32_t y = part.Top; y < part.Bottom; ++y)
    for (std::int32_t x = part.Left; x < part.Right; ++x) expected.push_back(picture.At(x, y));
  const auto deadline = std::chrono::steady_clock::now() + Patience;
  do {
    if (probe.Pixels(window, part) == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

TEST(DiceGameOnDesktop, WritesItsTextsInTheirSizesAsInItsScriptedRun) {
  const TPngPicture scripted = ReadPng(SOURCE_DIR "docs/pictures/dicegame.png");
  ASSERT_EQ(scripted.Width, 320);
  TXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb or openbox did not start";
  TXProbe probe(server.Display());
  TChildProcess game({DICEGAME}, {{"DISPLAY", server.Display()}});
  const unsigned long window = probe.FindWindow("Würfeln");
  ASSERT_NE(window, 0u) << game.ErrorOutput();
  const TRect client = probe.ClientBounds(window);
  EXPECT_EQ(client.Width(), 320);
  EXPECT_EQ(client.Height(), 240);

  // The guide's picture is of three throws: the title, the help and "Wurf 3" above the table.
  for (int i = 0; i < 3; ++i)
    RunToEnd({"xdotool", "key", "space"}, {{"DISPLAY", server.Display()}});
  EXPECT_TRUE(ShowsPart(probe, window, scripted, {0, 0, 320, 90}));
  EXPECT_TRUE(ShowsPart(probe, window, scripted, {0, 200, 320, 240}));

  RunToEnd({"xdotool", "key", "a"}, {{"DISPLAY", server.Display()}});
  const unsigned long box = probe.FindWindow("Malorix");
  ASSERT_NE(box, 0u) << "no closing box";
  RunToEnd({"xdotool", "key", "Return"}, {{"DISPLAY", server.Display()}});
  EXPECT_EQ(game.Wait(Patience), 0);
}
}  // namespace
