// The headless message pump: batches up to a wait, waits counting pumps, input that handlers
// queue or pump themselves, and the idle limit that keeps a run from hanging.
#include "HeadlessFixture.h"

namespace {

using Log = std::vector<std::string>;

class PumpTest : public HeadlessTest {
 protected:
  // What each of the next pumps delivers.
  std::vector<Log> Pumps(int count) {
    // Taking the form's log after each pump keeps the pumps apart: entry i holds what pump i
    // delivered, and an empty entry means it delivered nothing.
    std::vector<Log> pumps;
    for (int i = 0; i < count; ++i) {
      Application.ProcessMessages();
      pumps.push_back(form_.Take());
    }
    return pumps;
  }
  // A failed assertion in this helper returns from the helper only; the test itself carries on and
  // is marked as failed.
  void PushChar(const char* name) { ASSERT_TRUE(Headless().PushKey(name)); }

  TLoggedForm form_;
};

TEST_F(PumpTest, OnePumpDeliversEverythingUpToTheNextWait) {
  // Pump 1 takes the key and the click and stops at the wait. Pumps 2 and 3 are the two waited
  // ones, pump 4 brings the second key, and pump 5 finds the queue empty.
  PushChar("a");
  Headless().Push(Click(mbLeft, 1, 2));
  Headless().Push(TInputWait{2});
  PushChar("b");
  EXPECT_EQ(
      Pumps(5),
      (std::vector<Log>{
          {"key 65", "char 97", "down L 1 2", "up L 1 2"}, {}, {}, {"key 66", "char 98"}, {}}));
}

TEST_F(PumpTest, WaitsAtTheStartAndInARowAddUp) {
  // 1 + 0 + 2 makes three empty pumps, so the key arrives in the fourth.
  Headless().Push({TInputWait{1}, TInputWait{0}, TInputWait{2}});
  PushChar("a");
  EXPECT_EQ(Pumps(4), (std::vector<Log>{{}, {}, {}, {"key 65", "char 97"}}));
}

TEST_F(PumpTest, PumpsAreCounted) {
  const std::int64_t before = Headless().PumpCount();
  Pumps(3);
  EXPECT_EQ(Headless().PumpCount(), before + 3);
}

TEST_F(PumpTest, InputQueuedByAHandlerArrivesInTheSamePump) {
  // Assigning the handler replaces the one the form had, so this one has to log the key line
  // itself.
  form_.Form.OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
    form_.Log.push_back("key " + std::to_string(key));
    if (key == 'A') Headless().PushKey("b");
  };
  PushChar("a");
  EXPECT_EQ(Pumps(2), (std::vector<Log>{{"key 65", "char 97", "key 66", "char 98"}, {}}));
}

TEST_F(PumpTest, AHandlerThatPumpsGetsTheRestAndNothingTwice) {
  // The inner pump runs between the key and the character of the first letter. It delivers all of
  // the second letter, so 66 and 98 come before the 97 that the outer pump still owes.
  form_.Form.OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
    form_.Log.push_back("key " + std::to_string(key));
    if (key == 'A') Application.ProcessMessages();
  };
  PushChar("a");
  PushChar("b");
  EXPECT_EQ(Pumps(2), (std::vector<Log>{{"key 65", "key 66", "char 98", "char 97"}, {}}));
}

TEST_F(PumpTest, IdleLimitReportsARunThatOutlivesItsInput) {
  std::vector<bool> stalls;
  Headless().SetIdleLimit(3, [&](bool inputLeft) { stalls.push_back(inputLeft); });
  // Pumps 1 to 4 wait and pump 5 delivers the key. Pumps 6 and 7 are idle, and pump 8 is the third
  // idle one and reports. Pumps 9 to 11 bring the second report, so the count starts again after
  // each.
  Headless().Push(TInputWait{4});
  PushChar("a");
  Pumps(5);
  EXPECT_TRUE(stalls.empty()) << "waiting is not idling";
  Pumps(2);
  EXPECT_TRUE(stalls.empty());
  Pumps(1);
  EXPECT_EQ(stalls, std::vector<bool>{false});
  Pumps(3);
  EXPECT_EQ(stalls, (std::vector<bool>{false, false}));
}

TEST(PumpWithoutWindowTest, IdleLimitTellsOfInputThatNoWindowTakes) {
  auto backend = std::make_unique<THeadlessBackend>();
  // The reference is taken first because the pointer is empty once the backend has been moved
  // away.
  THeadlessBackend& headless = *backend;
  UseBackend(std::move(backend));
  std::vector<bool> stalls;
  headless.SetIdleLimit(2, [&](bool inputLeft) { stalls.push_back(inputLeft); });
  // No form exists to receive the key, so it is still queued when the second pump reaches the
  // limit, and the callback gets true.
  headless.PushKey("a");
  Application.ProcessMessages();
  Application.ProcessMessages();
  EXPECT_EQ(stalls, std::vector<bool>{true});
}

}  // namespace
