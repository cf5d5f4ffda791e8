// Wait and Milliseconds on the headless backend's virtual clock: exact times, the pumping while
// waiting, and input that the script holds back until the program's clock has passed it.
#include <limits>

#include "KitFixture.h"

namespace {

class TimeTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenScreen();
  }
};

TEST_F(TimeTest, WaitMovesTheClockByExactlyTheTimeAskedNegativeAsZero) {
  struct TCase {
    std::int32_t Asked;
    std::int64_t Passed;
  };
  constexpr std::int32_t Longest = std::numeric_limits<std::int32_t>::max();
  // A wait of hours (the longest is nearly 25 days), in one call.
  for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{-5, 0}, TCase{40, 40},
                         TCase{std::numeric_limits<std::int32_t>::min(), 0},
                         TCase{3 * 3600 * 1000, 3 * 3600 * 1000}, TCase{Longest, Longest}}) {
    const std::int64_t before = Milliseconds();
    const std::int64_t pumps = backend_->PumpCount();
    Wait(c.Asked);
    EXPECT_EQ(Milliseconds() - before, c.Passed) << c.Asked;
    // Headless, a wait with no input behind it is two pumps: before and after the sleep.
    EXPECT_LE(backend_->PumpCount() - pumps, 3) << c.Asked;
  }
}

TEST_F(TimeTest, MillisecondsPumpsButLeavesTheClockAlone) {
  Type("a");
  const std::int64_t before = Milliseconds();
  EXPECT_TRUE(KeyBuffer->First() == 'a');
  EXPECT_EQ(Milliseconds(), before);
}

TEST_F(TimeTest, InputBehindAWaitForTheClockArrivesOnceTheProgramsClockPassedIt) {
  backend_->Push(TInputWait{0, 100});
  Type("a");
  Wait(60);
  EXPECT_TRUE(KeyBuffer->IsEmpty());
  // The wait wakes when the key arrives, and then sleeps out its time.
  const std::int64_t start = Milliseconds();
  Wait(60);
  EXPECT_EQ(TakeCodes(), "a");
  EXPECT_EQ(Milliseconds() - start, 60);
}

TEST_F(TimeTest, AWaitForTheClockStartsWhenItComesUp) {
  Wait(500);
  Type("a");
  backend_->Push(TInputWait{0, 100});
  Type("b");
  Wait(99);
  EXPECT_EQ(TakeCodes(), "a");
  Wait(1);
  EXPECT_EQ(TakeCodes(), "b");
}

TEST_F(TimeTest, EscDuringAWaitEndsTheProgram) {
  LogToStderr();
  backend_->Push(TInputWait{0, 1000});
  Type("Esc");
  EXPECT_EXIT(
      {
        Wait(5000);
        std::fputs("after the wait\n", stderr);
      },
      ::testing::ExitedWithCode(0), "ESC-Taste\n\\[ended\\]\n$");
}

}  // namespace
