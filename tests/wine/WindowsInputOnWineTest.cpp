// The Windows window's own tests on the Wine session's X server, which need a real window: its
// input (tests/windows/InputTest.cpp: keys with their characters, key-ups, the wheel's notches,
// the lost focus) and its paints beside a kit call (tests/windows/WatchdogTest.cpp).
#include "WineSession.h"

TEST(WindowsInputOnWine, TheKeysKeyUpsWheelAndLostFocusReachTheForm) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready()) << "Xvfb or wineserver did not start";
  EXPECT_EQ(wine.Run({"wine", WINDOWS_INPUT_TEST_EXE}), 0);
}

TEST(WindowsInputOnWine, AKitCallInProgressIsNeverShownHalfDone) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready()) << "Xvfb or wineserver did not start";
  EXPECT_EQ(wine.Run({"wine", WINDOWS_WATCHDOG_TEST_EXE}), 0);
}
