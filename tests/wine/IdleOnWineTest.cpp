// The Windows backend's pump under Wine told to poll busily (MALORIX_BUSY_POLL=1): the window of
// its own size, a program that polls the keyboard without pause, then keeps a core busy, and
// still takes the key that ends it. (That it waits on its queue otherwise, idle and while the
// mouse moves, is a row of the table of behaviours.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "WineSession.h"

namespace {
constexpr std::chrono::seconds Patience{20};

TEST(IdleOnWine, PollsBusilyWhenToldTo) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready()) << "Xvfb or wineserver did not start";
  // Wine hands the variable on to the program.
  setenv("MALORIX_BUSY_POLL", "1", 1);
  auto program = wine.Start(SIZED_WINDOW_EXE);
  unsetenv("MALORIX_BUSY_POLL");
  ASSERT_TRUE(program->ReadLine(Patience)) << "no window";
  ASSERT_NE(wine.Probe().FindWindow("Fenster", Patience), 0u);
  // Well past the moment after which the pump would wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double idle =
      program->CpuShare([] { std::this_thread::sleep_for(std::chrono::seconds(1)); });
  // All of a core, or as much of one as a loaded machine leaves it, against about one per cent.
  EXPECT_GT(idle, 0.1);
  // The key still ends it, through the closing box.
  ASSERT_EQ(wine.Run({"xdotool", "key", "a"}), 0);
  ASSERT_NE(wine.Probe().FindWindow("Malorix", Patience), 0u) << "no closing box";
  ASSERT_EQ(wine.Run({"xdotool", "key", "Return"}), 0);
  EXPECT_EQ(program->Wait(Patience), 0);
}
}  // namespace
