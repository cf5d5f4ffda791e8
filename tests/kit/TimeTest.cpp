// Wait, Milliseconds and Tone on the headless backend's virtual clock: exact times, the pumping
// while waiting, input that the script holds back until the program's clock has passed it, and
// the tones logged.
#include <functional>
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
    std::int64_t Asked;
    std::int64_t Passed;
  };
  constexpr std::int64_t Year = std::int64_t{365} * 24 * 3600 * 1000;
  // A wait of hours, or of a year, in one call.
  for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{-5, 0}, TCase{40, 40},
                         TCase{std::numeric_limits<std::int64_t>::min(), 0},
                         TCase{3 * 3600 * 1000, 3 * 3600 * 1000}, TCase{Year, Year}}) {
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

TEST_F(TimeTest, TheGuidesPacingFormTakesTheDifferenceOfTheClocksAsItIs) {
  // Milliseconds() is 64 bits: Wait takes their difference without a cast.
  const std::int64_t nextFrame = Milliseconds() + (std::int64_t{1} << 33);
  Wait(nextFrame - Milliseconds());
  EXPECT_EQ(Milliseconds(), nextFrame);
}

// ---- Tones -------------------------------------------------------------------------------------

TEST_F(TimeTest, ATonePlaysForItsLengthAsAWaitWouldWithItsCornersSettled) {
  struct TCase {
    std::int32_t Frequency, Length;
    THeadlessBackend::TTone Played;
  };
  // No frequency or one below is silence; above hearing the highest tone; a negative length 0.
  for (const TCase& c :
       {TCase{440, 200, {440, 200}}, TCase{0, 100, {0, 100}}, TCase{-5, 10, {0, 10}},
        TCase{30000, 50, {MaxToneFrequency, 50}}, TCase{20000, 1, {20000, 1}},
        TCase{440, -3, {440, 0}}, TCase{1, 0, {1, 0}}}) {
    const std::size_t before = backend_->Tones().size();
    const std::int64_t start = Milliseconds();
    Tone(c.Frequency, c.Length);
    ASSERT_EQ(backend_->Tones().size(), before + 1);
    EXPECT_EQ(backend_->Tones().back(), c.Played) << c.Frequency << " " << c.Length;
    EXPECT_EQ(Milliseconds() - start, c.Played.Milliseconds);
  }
}

TEST_F(TimeTest, KeysTypedDuringAToneArrive) {
  backend_->Push(TInputWait{0, 50});
  Type("a");
  Tone(440, 100);
  EXPECT_EQ(TakeCodes(), "a");
}

TEST_F(TimeTest, EscDuringAToneEndsTheProgram) {
  LogToStderr();
  backend_->Push(TInputWait{0, 100});
  Type("Esc");
  EXPECT_EXIT(
      {
        Tone(440, 5000);
        std::fputs("after the tone\n", stderr);
      },
      ::testing::ExitedWithCode(0), "ESC-Taste\n\\[ended\\]\n$");
}

// What the guide's table of pumps says of the held keys, the wheel, the random numbers and tones.
TEST_F(TimeTest, HeldKeysTheWheelRandomNumbersAndTonesPumpAsTheGuideSays) {
  TOwned<Tastatur> keyboard = Tastatur::Create();
  TOwned<Maus> mouse = Maus::Create();
  struct TCase {
    const char* Call;
    std::function<void()> Run;
    std::int64_t Pumps;
  };
  for (const TCase& c :
       {TCase{"IsKeyDown", [&] { keyboard->IsKeyDown(KeyLeft); }, 1},
        TCase{"TakeWheel", [&] { mouse->TakeWheel(); }, 1}, TCase{"Random", [] { Random(6); }, 1},
        TCase{"RandomSeed", [] { RandomSeed(1); }, 1},
        TCase{"Tone of 0 ms", [] { Tone(440, 0); }, 2}, TCase{"Tone", [] { Tone(440, 10); }, 3}}) {
    const std::int64_t before = backend_->PumpCount();
    c.Run();
    EXPECT_EQ(backend_->PumpCount() - before, c.Pumps) << c.Call;
  }
}

}  // namespace
