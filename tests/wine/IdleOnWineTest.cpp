// The Windows backend's pump under Wine, with the window of its own size (a program that polls
// the keyboard without pause): once nothing has been drawn for a moment it waits on its queue,
// leaving the CPU quiet, also while the mouse moves over it, and still takes the key that ends
// it; MALORIX_BUSY_POLL=1 keeps the busy poll.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "WineSession.h"

namespace {
constexpr std::chrono::seconds Patience{20};

struct TCase {
  const char* Name;
  bool BusyPoll;
};

TEST(IdleOnWine, WaitsWhenNothingIsDrawnAlsoWhileTheMouseMovesUnlessToldToPollBusily) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready()) << "Xvfb or wineserver did not start";
  for (const TCase& c : {TCase{"idle wait", false}, TCase{"busy poll", true}}) {
    SCOPED_TRACE(c.Name);
    // Wine hands the variable on to the program.
    if (c.BusyPoll)
      setenv("MALORIX_BUSY_POLL", "1", 1);
    else
      unsetenv("MALORIX_BUSY_POLL");
    auto program = wine.Start(SIZED_WINDOW_EXE);
    unsetenv("MALORIX_BUSY_POLL");
    ASSERT_TRUE(program->ReadLine(Patience)) << "no window";
    const unsigned long window = wine.Probe().FindWindow("Fenster", Patience);
    ASSERT_NE(window, 0u);
    const TRect frame = wine.Probe().ClientBounds(window);
    // Well past the moment after which the pump waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double idle =
        program->CpuShare([] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
    // A move every 16 ms over the window's empty part; the program draws nothing for them.
    const double moving = program->CpuShare([&] {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        wine.Run({"xdotool", "mousemove", std::to_string(frame.Left + 100 + i % 200),
                  std::to_string(frame.Top + 200)});
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
      }
    });
    // Far apart either way: about one per cent against all of a core, or as much of one as a
    // loaded machine leaves it.
    if (c.BusyPoll) {
      EXPECT_GT(idle, 0.1);
    } else {
      EXPECT_LT(idle, 0.1);
      EXPECT_LT(moving, 0.1);
    }
    // The key still ends it, through the closing box.
    ASSERT_EQ(wine.Run({"xdotool", "key", "a"}), 0);
    ASSERT_NE(wine.Probe().FindWindow("Malorix", Patience), 0u) << "no closing box";
    ASSERT_EQ(wine.Run({"xdotool", "key", "Return"}), 0);
    EXPECT_EQ(program->Wait(Patience), 0);
  }
}
}  // namespace
