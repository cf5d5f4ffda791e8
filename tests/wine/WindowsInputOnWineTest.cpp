// The Windows window's own input test (tests/windows/InputTest.cpp) on the Wine session's X
// server: the system key-ups and the wheel's part notches need a real window.
#include "WineSession.h"

TEST(WindowsInputOnWine, SystemKeyUpsAndTheWheelsPartNotchesReachTheForm) {
  TWineSession& wine = TWineSession::Get();
  ASSERT_TRUE(wine.Ready()) << "Xvfb or wineserver did not start";
  EXPECT_EQ(wine.Run({"wine", WINDOWS_INPUT_TEST_EXE}), 0);
}
