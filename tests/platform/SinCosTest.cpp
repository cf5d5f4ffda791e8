// The run-time library's sine and cosine in extended precision: exact to the last bit also at
// the long doubles nearest the multiples of pi/2, where the result is tiny, on every system.
// The expected values were worked out apart from any C library, in 300-bit arithmetic.
#include <gtest/gtest.h>

#include "platform/SysUtils.h"

TEST(SinCosTest, ExactNearTheMultiplesOfAQuarterTurn) {
  struct TCase {
    int Quarters;
    long double X, Sin, Cos;
  };
  for (const TCase& c : {
           TCase{1, 0x1.921FB54442D1846Ap+0L, 1, -0x1.D9CCEBA3F91F1976p-66L},
           TCase{2, 0x1.921FB54442D1846Ap+1L, -0x1.D9CCEBA3F91F1976p-65L, -1},
           TCase{3, 0x1.2D97C7F3321D2350p+2L, -1, 0x1.B1ACD85D7D6BA98Cp-63L},
           TCase{4, 0x1.921FB54442D1846Ap+2L, 0x1.D9CCEBA3F91F1976p-64L, 1},
           TCase{7, 0x1.5FDBBE9BBA7753DCp+3L, -1, -0x1.616CB1D08604C9B8p-63L},
           TCase{40, 0x1.F6A7A2955385E584p+5L, 0x1.41009A33DD9B7F52p-63L, 1},
           // A turtle that has turned round many times.
           TCase{1000, 0x1.88B2F704A9409B50p+10L, 0x1.DF590F0F10A42F6Ep-55L, 1},
           TCase{123456, 0x1.7AC21D9BEB6F97D8p+17L, 0x1.85148DCB4815AB70p-51L, 1},
       }) {
    EXPECT_EQ(Sin(c.X), c.Sin) << c.Quarters << " quarter turns";
    EXPECT_EQ(Cos(c.X), c.Cos) << c.Quarters << " quarter turns";
    EXPECT_EQ(Sin(-c.X), -c.Sin) << -c.Quarters << " quarter turns";
  }
  EXPECT_EQ(Sin(0.0L), 0.0L);
  EXPECT_EQ(Cos(0.0L), 1.0L);
}
