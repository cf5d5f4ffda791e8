// The mouse queries: each refreshes a copy of the one recorder, and a double click and the
// wheel's notches are taken once.
#include <limits>

#include "KitFixture.h"

namespace {

// Each test starts with an open window and one Maus on it; MausBeforeTheScreen below covers the
// run without a window.
class MausTest : public KitTest {
 protected:
  void SetUp() override {
    // The base comes first: it installs the new backend and resets MouseRecorder, so a window
    // opened earlier would belong to the run before.
    KitTest::SetUp();
    OpenScreen();
    maus_ = Maus::Create();
  }
  void Push(const TInputs& inputs) { backend_->Push(inputs); }
  void Push(const TInput& input) { backend_->Push(input); }

  TOwned<Maus> maus_;
};

TEST_F(MausTest, BeforeAnyEventEverythingIsZero) {
  EXPECT_EQ(maus_->XPosition(), 0);
  EXPECT_EQ(maus_->YPosition(), 0);
  EXPECT_FALSE(maus_->IsPressed());
  EXPECT_FALSE(maus_->IsDown());
  EXPECT_FALSE(maus_->WasDoubleClicked());
  EXPECT_FALSE(maus_->TakeDoubleClick());
}

class MausBeforeTheScreen : public KitTest {};

TEST_F(MausBeforeTheScreen, ReadsAsNothingHappened) {
  TOwned<Maus> maus = Maus::Create();
  EXPECT_FALSE(maus->IsPressed());
  EXPECT_FALSE(maus->WasDoubleClicked());
  EXPECT_EQ(maus->XPosition(), 0);
  EXPECT_FALSE(maus->LeftReleased || maus->RightDown || maus->RightReleased);
}

// IsPressed refreshes before it answers, while LeftReleased is a plain field holding what the last
// refresh copied. So each check of the field has to follow a query.
TEST_F(MausTest, HeldButtonIsPressedAtEveryCallUntilItsReleaseIsProcessed) {
  Push(TInputPress{mbLeft, 30, 40});
  EXPECT_TRUE(maus_->IsPressed());
  EXPECT_TRUE(maus_->IsPressed());
  EXPECT_FALSE(maus_->LeftReleased);
  Push(TInputRelease{mbLeft, 31, 41});
  EXPECT_FALSE(maus_->IsPressed());
  EXPECT_TRUE(maus_->LeftReleased);
  // Released stays true through later presses.
  Push(TInputPress{mbLeft, 5, 5});
  EXPECT_TRUE(maus_->IsDown());
  EXPECT_TRUE(maus_->LeftReleased);
}

// Press and release are both waiting before the first query, so the button is already up when
// IsPressed looks; only LeftReleased still tells of the click.
TEST_F(MausTest, ClickWithinOneRefreshIsNotSeenAsPressed) {
  Push(Click(mbLeft, 30, 40));
  EXPECT_FALSE(maus_->IsPressed());
  EXPECT_TRUE(maus_->LeftReleased);
}

TEST_F(MausTest, PositionIsThatOfTheLastEventAlsoOutsideTheWindowWhileHeld) {
  Push(TInputMove{100, 200});
  EXPECT_EQ(maus_->XPosition(), 100);
  EXPECT_EQ(maus_->YPosition(), 200);
  Push(TInputPress{mbLeft, 10, 20});
  // Both coordinates lie outside the 640 x 480 window: x is negative and y is past 480.
  Push(TInputMove{-20, 700});
  EXPECT_EQ(maus_->XPosition(), -20);
  EXPECT_EQ(maus_->YPosition(), 700);
  Push(TInputRelease{mbLeft, -30, 800});
  EXPECT_EQ(maus_->XPosition(), -30);
  EXPECT_EQ(maus_->Y, 800);
}

TEST_F(MausTest, RightButtonHasItsOwnFlagsAndNoDoubleClick) {
  Push(TInputPress{mbRight, 1, 1});
  maus_->Refresh();
  EXPECT_TRUE(maus_->RightDown);
  EXPECT_FALSE(maus_->LeftDown);
  Push(DoubleClick(mbRight, 1, 1));
  maus_->Refresh();
  EXPECT_FALSE(maus_->RightDown);
  EXPECT_TRUE(maus_->RightReleased);
  EXPECT_FALSE(maus_->LeftReleased);
  EXPECT_FALSE(maus_->WasDoubleClicked());
}

// Refresh copies the double click without taking it. The first WasDoubleClicked takes it, so the
// second finds none and the field is cleared too.
TEST_F(MausTest, DoubleClickLeavesTheButtonUpAndIsReportedOnce) {
  Push(DoubleClick(mbLeft, 50, 60));
  maus_->Refresh();
  EXPECT_TRUE(maus_->DoubleClicked);
  EXPECT_FALSE(maus_->LeftDown);
  EXPECT_TRUE(maus_->LeftReleased);
  EXPECT_TRUE(maus_->WasDoubleClicked());
  EXPECT_FALSE(maus_->WasDoubleClicked());
  EXPECT_FALSE(maus_->DoubleClicked);
  // Two before a take count as one.
  Push(DoubleClick(mbLeft, 50, 60));
  Push(DoubleClick(mbLeft, 50, 60));
  EXPECT_TRUE(maus_->TakeDoubleClick());
  EXPECT_FALSE(maus_->TakeDoubleClick());
}

TEST_F(MausTest, DoubleClickTakenThroughOneMausIsGoneForTheOthers) {
  TOwned<Maus> other = Maus::Create();
  Push(DoubleClick(mbLeft, 50, 60));
  other->Refresh();
  EXPECT_TRUE(other->DoubleClicked);
  EXPECT_TRUE(maus_->TakeDoubleClick());
  // The copy in other still said true from its Refresh, but the query refreshes first and finds
  // that maus_ has taken the double click.
  EXPECT_FALSE(other->WasDoubleClicked());
  // One nobody has taken survives the Maus that saw it.
  Push(DoubleClick(mbLeft, 50, 60));
  // Seeing is not taking: after this Refresh the double click still waits in the shared recorder,
  // where a newly created Maus finds it.
  other->Refresh();
  other.reset();
  EXPECT_TRUE(Maus::Create()->WasDoubleClicked());
}

TEST_F(MausTest, TheWheelsNotchesAddUpAndAreTakenOnceByAnyMaus) {
  EXPECT_EQ(maus_->TakeWheel(), 0);
  Push(TInputWheel{3});
  Push(TInputWheel{-1});
  // Turns in opposite directions cancel out: 3 - 1 = 2.
  EXPECT_EQ(maus_->TakeWheel(), 2);
  EXPECT_EQ(maus_->TakeWheel(), 0);
  TOwned<Maus> other = Maus::Create();
  Push(TInputWheel{-4});
  EXPECT_EQ(other->TakeWheel(), -4);
  EXPECT_EQ(maus_->TakeWheel(), 0);
  // However far it is turned, the count stops at the ends of 32 bits.
  constexpr std::int32_t Most = std::numeric_limits<std::int32_t>::max();
  Push(TInputWheel{Most});
  Push(TInputWheel{Most});
  EXPECT_EQ(maus_->TakeWheel(), Most);
  // The take above set the count back to 0. The first turn gives -2147483647, the second stops at
  // -2147483648 and the third must leave it there, without wrapping round.
  Push(TInputWheel{-Most});
  Push(TInputWheel{-Most});
  Push(TInputWheel{-Most});
  EXPECT_EQ(maus_->TakeWheel(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(MausBeforeTheScreen, HasNoWheelTurnsToTake) {
  EXPECT_EQ(Maus::Create()->TakeWheel(), 0);
}

}  // namespace
