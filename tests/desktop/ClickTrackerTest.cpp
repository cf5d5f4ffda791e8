// The double-click rule on its own: time, distance, buttons, and the server clock wrapping.
#include "platform/desktop/ClickTracker.h"

#include <gtest/gtest.h>

namespace {
// Checks which presses TClickTracker reports as the second half of a double click. The table
// varies one second press after a left press at (100, 100), with offsets and delay relative to the
// first. The separate tests cover longer sequences, where the result depends on what earlier
// presses left in the tracker, so each starts with a new one.
struct TSecondPress {
  const char* Name;
  TMouseButton Button;
  std::int32_t Dx, Dy;
  std::uint32_t Later;  // milliseconds after the first press
  bool IsDouble;
};

class SecondPressTest : public ::testing::TestWithParam<TSecondPress> {};

TEST_P(SecondPressTest, AfterALeftPress) {
  const TSecondPress& p = GetParam();
  // 0xFFFFFF00 lies 256 ms before the 32-bit clock wraps: 500 ms later it reads 244, yet the
  // unsigned difference is still 500.
  for (const std::uint32_t first : {1000u, 0xFFFFFF00u}) {  // the second also across the wrap
    TClickTracker clicks;
    EXPECT_FALSE(clicks.Press(mbLeft, 100, 100, first));
    EXPECT_EQ(clicks.Press(p.Button, 100 + p.Dx, 100 + p.Dy, first + p.Later), p.IsDouble);
  }
}

// Both limits are inclusive: 500 ms and 4 pixels pass, 501 and 5 do not. The case 4, -4 passes
// although the straight distance is about 5.7, so each axis counts by itself.
INSTANTIATE_TEST_SUITE_P(
    Rule, SecondPressTest,
    ::testing::Values(TSecondPress{"Same", mbLeft, 0, 0, 0, true},
                      TSecondPress{"AtTheTimeLimit", mbLeft, 0, 0, 500, true},
                      TSecondPress{"PastTheTimeLimit", mbLeft, 0, 0, 501, false},
                      TSecondPress{"FourPixelsEachWay", mbLeft, 4, -4, 100, true},
                      TSecondPress{"FivePixelsAcross", mbLeft, 5, 0, 100, false},
                      TSecondPress{"FivePixelsDown", mbLeft, 0, 5, 100, false},
                      TSecondPress{"RightButton", mbRight, 0, 0, 100, false},
                      TSecondPress{"MiddleButton", mbMiddle, 0, 0, 100, false}),
    [](const ::testing::TestParamInfo<TSecondPress>& info) { return info.param.Name; });
}  // namespace

TEST(ClickTrackerTest, RightAndMiddleDoubleClicksAreNone) {
  TClickTracker clicks;
  EXPECT_FALSE(clicks.Press(mbRight, 0, 0, 10));
  EXPECT_FALSE(clicks.Press(mbRight, 0, 0, 20));
  EXPECT_FALSE(clicks.Press(mbMiddle, 0, 0, 30));
  EXPECT_FALSE(clicks.Press(mbMiddle, 0, 0, 40));
}

// The left presses are only 20 ms apart on one spot, so it is the right press that parts them.
TEST(ClickTrackerTest, AnotherButtonBetweenBreaksTheDoubleClick) {
  TClickTracker clicks;
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 10));
  EXPECT_FALSE(clicks.Press(mbRight, 0, 0, 20));
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 30));
}

// The third press comes 10 ms after the second but must not pair with it, or three quick clicks
// would give two double clicks.
TEST(ClickTrackerTest, PressAfterADoubleClickStartsAfresh) {
  TClickTracker clicks;
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 10));
  EXPECT_TRUE(clicks.Press(mbLeft, 0, 0, 20));
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 30));
  EXPECT_TRUE(clicks.Press(mbLeft, 0, 0, 40));
}

// The press at 900 is too late for the one at 0 but replaces it as the first, so 1000 is measured
// as 100 ms.
TEST(ClickTrackerTest, TooSlowSecondPressCanStartTheNextDoubleClick) {
  TClickTracker clicks;
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 0));
  EXPECT_FALSE(clicks.Press(mbLeft, 0, 0, 900));
  EXPECT_TRUE(clicks.Press(mbLeft, 0, 0, 1000));
}
