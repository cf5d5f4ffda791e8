// The keyboard queries, the escalating report of their misuse (two boxes, then beeps), and the
// keys held.
#include <string>
#include <vector>

#include "KitFixture.h"
#include "platform/Dialogs.h"

namespace {

const std::string FirstMisuse = "Schwerer Programmierfehler im Umgang mit der Tastatur!";
const std::string SecondMisuse =
    "Weiterer Tastaturfehler! Solche Programmierfehler werden nun nur noch durch Tonsignale "
    "gemeldet.";

class TastaturTest : public KitTest {
 protected:
  // The window must be open for a misuse to be reported by box or beep; without it the misuse is
  // only counted.
  void SetUp() override {
    KitTest::SetUp();
    OpenScreen();
    tastatur_ = Tastatur::Create();
  }
  // Returns the texts of all boxes shown so far in the test, oldest first, and checks on the way
  // that each is an error box.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const TMessageBoxRequest& box : backend_->Boxes()) {
      EXPECT_EQ(box.Kind, mtError);
      texts.push_back(box.Text);
    }
    return texts;
  }

  TOwned<Tastatur> tastatur_;
};

TEST_F(TastaturTest, KeysAreReadOldestFirstAndStayUntilDiscarded) {
  Type("a");
  Type("b");
  EXPECT_TRUE(tastatur_->KeyAvailable());
  EXPECT_EQ(tastatur_->CurrentKey(), 'a');
  // Reading does not remove the key: a second read gives the same one until DiscardKey is called.
  EXPECT_EQ(tastatur_->CurrentKey(), 'a');
  tastatur_->DiscardKey();
  EXPECT_EQ(tastatur_->CurrentKey(), 'b');
  tastatur_->DiscardKey();
  EXPECT_FALSE(tastatur_->KeyAvailable());
  EXPECT_EQ(tastatur_->ErrorCount, 0);
  EXPECT_TRUE(backend_->Boxes().empty());
}

TEST_F(TastaturTest, QueriesPumpTheKeysTypedMeanwhile) {
  Type("Right");
  EXPECT_EQ(tastatur_->CurrentKey(), KeyRight);
  tastatur_->DiscardKey();
  Type("Up");
  // "Up" has not been pumped yet when DiscardKey is called. The call has to pump first, or it
  // would find an empty buffer and count a misuse.
  tastatur_->DiscardKey();
  EXPECT_FALSE(tastatur_->KeyAvailable());
  EXPECT_EQ(tastatur_->ErrorCount, 0);
}

TEST_F(TastaturTest, MisuseEscalatesFromTwoBoxesToBeeps) {
  // With no key waiting the answer is a blank, so a caller cannot tell it from a typed space
  // except by asking KeyAvailable first.
  EXPECT_EQ(tastatur_->CurrentKey(), ' ');
  EXPECT_EQ(tastatur_->ErrorCount, 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{FirstMisuse});
  // CurrentKey and DiscardKey share one escalation.
  tastatur_->DiscardKey();
  EXPECT_EQ(tastatur_->ErrorCount, 2);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{FirstMisuse, SecondMisuse}));
  EXPECT_EQ(backend_->BeepCount(), 0);
  EXPECT_EQ(tastatur_->CurrentKey(), ' ');
  tastatur_->DiscardKey();
  tastatur_->DiscardKey();
  EXPECT_EQ(backend_->BeepCount(), 3);
  EXPECT_EQ(backend_->Boxes().size(), 2u);
  // ErrorCount stops at 2, the stage at which a misuse only beeps: the five misuses here make two
  // boxes and three beeps.
  EXPECT_EQ(tastatur_->ErrorCount, 2);
  // KeyAvailable never reports a misuse, and the reports leave the buffer alone.
  EXPECT_FALSE(tastatur_->KeyAvailable());
  EXPECT_EQ(backend_->BeepCount(), 3);
}

TEST_F(TastaturTest, EachTastaturEscalatesOnItsOwn) {
  tastatur_->CurrentKey();
  tastatur_->CurrentKey();
  TOwned<Tastatur> second = Tastatur::Create();
  second->DiscardKey();
  // The count belongs to the object, so the second one begins again with the first text although
  // the other has already reached the beeps.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{FirstMisuse, SecondMisuse, FirstMisuse}));
  // Both share the one buffer.
  Type("q");
  // Neither query discards the key, so both objects see the same 'q'.
  EXPECT_EQ(second->CurrentKey(), 'q');
  EXPECT_EQ(tastatur_->CurrentKey(), 'q');
}

class TastaturBeforeTheScreen : public KitTest {};

TEST_F(TastaturBeforeTheScreen, MisuseShowsNoBoxButStillCounts) {
  TOwned<Tastatur> tastatur = Tastatur::Create();
  tastatur->CurrentKey();
  tastatur->DiscardKey();
  // Both stages are used up without being shown, which is why the first misuse after the window
  // opens beeps at once.
  EXPECT_EQ(tastatur->ErrorCount, 2);
  EXPECT_TRUE(backend_->Boxes().empty());
  EXPECT_EQ(backend_->BeepCount(), 0);
  // With the window open, the next misuse goes straight to the beep.
  OpenScreen();
  tastatur->CurrentKey();
  EXPECT_TRUE(backend_->Boxes().empty());
  EXPECT_EQ(backend_->BeepCount(), 1);
}

TEST_F(TastaturTest, AFloodOfKeysIsTakenInOrder) {
  std::string typed;
  // The letters run from a to z over and over, so a lost or swapped key shows up in the
  // comparison.
  for (int i = 0; i < 20000; ++i) typed += static_cast<char>('a' + i % 26);
  for (char c : typed) KeyBuffer->Append(c);
  std::string taken;
  // KeyAvailable guards every read and discard, so emptying the buffer to its end counts no
  // misuse.
  while (tastatur_->KeyAvailable()) {
    taken += tastatur_->CurrentKey();
    tastatur_->DiscardKey();
  }
  EXPECT_EQ(taken, typed);
  EXPECT_EQ(tastatur_->ErrorCount, 0);
}

// ---- Held keys ---------------------------------------------------------------------------------

class HeldKeyTest : public TastaturTest {
 protected:
  // Pushes only the key-down, while Type gives a whole stroke. The key stays held until LetGo
  // pushes the matching key-up.
  void Hold(std::string_view name) { backend_->Push(HeldKeyByName(name, TInputKey::Down).Inputs); }
  void LetGo(std::string_view name) { backend_->Push(HeldKeyByName(name, TInputKey::Up).Inputs); }
};

TEST_F(HeldKeyTest, AKeyIsDownFromItsKeyDownToItsKeyUpAndTheQueueStaysAsItIs) {
  struct TCase {
    const char* Name;
    char Code;
  };
  // Letters are matched by key and not by case: the "a" key answers for both 'a' and 'A', and
  // "Shift+z" answers for 'z'.
  for (const TCase& c : {TCase{"Left", KeyLeft}, TCase{"Right", KeyRight}, TCase{"Up", KeyUp},
                         TCase{"Down", KeyDown}, TCase{"Enter", KeyEnter}, TCase{"F8", KeyF8},
                         TCase{"Home", KeyHome}, TCase{"Space", ' '}, TCase{"a", 'a'},
                         TCase{"a", 'A'}, TCase{"Shift+z", 'z'}, TCase{"7", '7'}}) {
    Hold(c.Name);
    EXPECT_TRUE(tastatur_->IsKeyDown(c.Code)) << c.Name;
    // Asked twice because the answer must not use up the held state.
    EXPECT_TRUE(tastatur_->IsKeyDown(c.Code)) << c.Name;
    // Taking the codes also empties the buffer, so the stroke typed below is compared on its own.
    const std::string waiting = TakeCodes();
    LetGo(c.Name);
    EXPECT_FALSE(tastatur_->IsKeyDown(c.Code)) << c.Name;
    // What the key-down typed waits as a stroke's would, and asking took none of it.
    Type(c.Name);
    KeyBuffer->PumpMessages();
    EXPECT_EQ(waiting, TakeCodes()) << c.Name;
  }
}

TEST_F(HeldKeyTest, OtherCodesAndOtherKeysAreNotDown) {
  Hold("Left");
  Hold("a");
  for (const char code : {KeyRight, char(25), 'b', ',', '\xE4', '\r', '\x7F'})
    EXPECT_FALSE(tastatur_->IsKeyDown(code)) << int(code);
  // Two keys are held at once, and asking for other codes has not released either.
  EXPECT_TRUE(tastatur_->IsKeyDown(KeyLeft));
}

TEST_F(HeldKeyTest, AStrokeIsOverBeforeTheProgramAsks) {
  Type("Left");
  // The query pumps the key-down and the key-up together, so the key is already up when it
  // answers. Its code still waits in the buffer.
  EXPECT_FALSE(tastatur_->IsKeyDown(KeyLeft));
  EXPECT_EQ(tastatur_->CurrentKey(), KeyLeft);
}

TEST_F(HeldKeyTest, ARepeatingKeyIsDownUntilItsOneKeyUp) {
  Hold("Right");
  Hold("Right");
  Hold("Right");
  EXPECT_TRUE(tastatur_->IsKeyDown(KeyRight));
  // Held is a state and not a count: three key-downs need only one key-up.
  LetGo("Right");
  EXPECT_FALSE(tastatur_->IsKeyDown(KeyRight));
}

TEST_F(HeldKeyTest, KeysHeldWhenTheWindowLosesTheFocusAreReleased) {
  Hold("Left");
  Hold("x");
  // This query also pumps the key-downs, so the keys are really recorded as held before the focus
  // goes.
  ASSERT_TRUE(tastatur_->IsKeyDown(KeyLeft));
  // No key-up follows here, as in a real window, where it would go to whichever window has the
  // focus. Without the release the keys would stay down for good.
  ScreenForm->DispatchDeactivate();
  EXPECT_FALSE(tastatur_->IsKeyDown(KeyLeft));
  EXPECT_FALSE(tastatur_->IsKeyDown('x'));
  // Its next repeat holds it again.
  Hold("Left");
  EXPECT_TRUE(tastatur_->IsKeyDown(KeyLeft));
}

TEST_F(HeldKeyTest, AMessageBoxReleasesTheKeysHeldWhenItOpens) {
  Hold("Left");
  ASSERT_TRUE(tastatur_->IsKeyDown(KeyLeft));
  // The box alone must release the key, since no key-up has been pushed yet.
  MessageDlg("Pause", mtInformation, MsgDlgButtons(mbOK), 0);
  EXPECT_FALSE(tastatur_->IsKeyDown(KeyLeft));
  // A key-up the box swallowed changes nothing afterwards.
  LetGo("Left");
  EXPECT_FALSE(tastatur_->IsKeyDown(KeyLeft));
}

}  // namespace
