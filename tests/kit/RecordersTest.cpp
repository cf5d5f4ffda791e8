// The event recorders: the keyboard buffer and its key table, the mouse recorder's flags.
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "KitFixture.h"

namespace {

// First on an empty buffer returns '\0' and RemoveFirst does nothing. Since '\0' is also the code
// Enter stores at key-down, a caller has to ask IsEmpty to tell the two apart.
TEST(TastaturpufferTest, AppendFirstRemoveFirst) {
  TOwned<Tastaturpuffer> buffer = Construct<Tastaturpuffer>();
  EXPECT_TRUE(buffer->IsEmpty());
  EXPECT_EQ(buffer->First(), '\0');
  buffer->Append(65);
  EXPECT_FALSE(buffer->IsEmpty());
  EXPECT_EQ(buffer->First(), 65);
  buffer->RemoveFirst();
  EXPECT_TRUE(buffer->IsEmpty());
  buffer->RemoveFirst();
  EXPECT_TRUE(buffer->IsEmpty());
  buffer->Append(66);
  EXPECT_EQ(buffer->First(), 66);
}

TEST(TastaturpufferTest, KeepsOrderWhateverTheMixOfAppendsAndRemoves) {
  // Long enough runs of both to cross the dropping of taken codes many times.
  TOwned<Tastaturpuffer> buffer = Construct<Tastaturpuffer>();
  // The reference the buffer is compared with after each step.
  std::deque<char> model;
  // The fixed seed repeats the same sequence in each run, so a failing step number can be
  // reproduced.
  std::mt19937 random(7);
  for (int step = 0; step < 200000; ++step) {
    // Phases of 5000 steps alternate: in even ones three steps in four append, so the buffer grows
    // by about 2500 codes, and in odd ones three in four remove, which drains it by about as many.
    const bool append = (step / 5000) % 2 == 0 ? random() % 4 != 0 : random() % 4 == 0;
    if (append) {
      // Keeps the low byte of the random number, so zero and codes above 127 go through the buffer
      // too.
      const char code = static_cast<char>(random());
      buffer->Append(code);
      model.push_back(code);
    } else {
      // Called on an empty buffer as well, where it must change nothing; the deque needs the check
      // because pop_front on an empty one is undefined.
      buffer->RemoveFirst();
      if (!model.empty()) model.pop_front();
    }
    ASSERT_EQ(buffer->IsEmpty(), model.empty()) << step;
    if (!model.empty()) {
      ASSERT_EQ(buffer->First(), model.front()) << step;
    }
  }
}

class KeyTableTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenScreen();
  }
  // The codes one key-down stores, with no character following.
  std::string CodesOfKeyDown(std::uint16_t virtualKey, TShiftState shift = 0) {
    // Push only queues the key. PumpMessages delivers it to the recorder, and TakeCodes then
    // empties the buffer, so one call's codes cannot show up in the next.
    backend_->Push(TInputKey{virtualKey, shift, -1});
    KeyBuffer->PumpMessages();
    return TakeCodes();
  }
};

TEST_F(KeyTableTest, SpecialKeysStoreTheirCodesAtKeyDown) {
  const std::vector<std::pair<std::uint16_t, char>> table = {
      {13, KeyEnter},  {44, KeyPrint}, {145, KeyScroll}, {19, KeyPause},  {45, KeyInsert},
      {46, KeyDelete}, {36, KeyHome},  {35, KeyEnd},     {33, KeyPageUp}, {34, KeyPageDown},
      {39, KeyRight},  {38, KeyUp},    {37, KeyLeft},    {40, KeyDown}};
  for (const auto& [virtualKey, code] : table)
    EXPECT_EQ(CodesOfKeyDown(virtualKey), std::string(1, code)) << virtualKey;
  // Function keys store their own number: f = 4 sends virtual key 116 and expects code 5.
  for (int f = 0; f < 12; ++f)
    EXPECT_EQ(CodesOfKeyDown(static_cast<std::uint16_t>(112 + f)), std::string(1, char(1 + f)));
  // Ctrl+Tab reaches the key-down; a plain Tab is the form's dialog key.
  EXPECT_EQ(CodesOfKeyDown(9, ssCtrl), std::string(1, KeyTab));
}

TEST_F(KeyTableTest, OtherKeysStoreNothingAtKeyDown) {
  // Letters, digits, the space bar, Backspace, Shift, Ctrl, Alt, F13, the Windows key.
  for (std::uint16_t virtualKey : {65, 90, 48, 32, 8, 16, 17, 18, 124, 91, 0, 255, 1000})
    EXPECT_EQ(CodesOfKeyDown(virtualKey), "") << virtualKey;
}

TEST_F(KeyTableTest, KeyStrokesStoreTheCodeFirstThenTheCharacter) {
  // Codes and characters share one range: F1 and Ctrl+a both leave 1, and F8 leaves the same 8 as
  // Backspace. Enter leaves two entries, its key code 0 and then the carriage return, so its
  // string needs an explicit length to keep the leading zero.
  const std::vector<std::pair<std::string, std::string>> strokes = {
      {"Enter", std::string("\0\r", 2)},
      {"Tab", ""},
      {"Shift+Tab", ""},
      {"Ctrl+Tab", "\x10"},
      {"Backspace", "\b"},
      {"F8", "\b"},
      {"F1", "\x01"},
      {"Shift+F1", "\x01"},
      {"Ctrl+F1", "\x01"},
      {"Left", "\x1a"},
      {"Ctrl+Left", "\x1a"},
      {"a", "a"},
      {"Shift+a", "A"},
      {"Ctrl+a", "\x01"},
      {"Space", " "},
  };
  for (const auto& [key, codes] : strokes) {
    Type(key);
    KeyBuffer->PumpMessages();
    EXPECT_EQ(TakeCodes(), codes) << key;
  }
}

TEST_F(KeyTableTest, KeysWaitUntilAKitOperationProcessesMessages) {
  Type("x");
  Type("y");
  // IsEmpty only looks at the buffer and processes no messages, so the two strokes are still
  // waiting in the backend.
  EXPECT_TRUE(KeyBuffer->IsEmpty());
  KeyBuffer->PumpMessages();
  EXPECT_EQ(TakeCodes(), "xy");
}

TEST(TMouseStatTest, FlagLifecycles) {
  // The handlers are called directly with a null sender, so this needs neither a backend nor a
  // window.
  TOwned<TMouseStat> recorder = Construct<TMouseStat>();
  recorder->HandleMouseDown(nullptr, mbLeft, ssShift, 10, 20);
  EXPECT_TRUE(recorder->ButtonDown[mbLeft]);
  EXPECT_FALSE(recorder->ButtonReleased[mbLeft]);
  // Positions outside the window are stored as they come, neither clamped nor dropped.
  recorder->HandleMouseMove(nullptr, 0, -5, 900);
  EXPECT_EQ(recorder->X, -5);
  EXPECT_EQ(recorder->Y, 900);
  recorder->HandleMouseUp(nullptr, mbLeft, 0, 11, 21);
  EXPECT_EQ(recorder->X, 11);
  EXPECT_FALSE(recorder->ButtonDown[mbLeft]);
  EXPECT_TRUE(recorder->ButtonReleased[mbLeft]);
  // Released stays set through later presses; the buttons are independent.
  recorder->HandleMouseDown(nullptr, mbLeft, 0, 1, 2);
  EXPECT_TRUE(recorder->ButtonDown[mbLeft]);
  EXPECT_TRUE(recorder->ButtonReleased[mbLeft]);
  EXPECT_FALSE(recorder->ButtonDown[mbRight] || recorder->ButtonReleased[mbRight]);
  recorder->HandleMouseDown(nullptr, mbMiddle, 0, 1, 2);
  recorder->HandleMouseUp(nullptr, mbMiddle, 0, 1, 2);
  EXPECT_TRUE(recorder->ButtonReleased[mbMiddle]);
  EXPECT_FALSE(recorder->DoubleClicked);
  recorder->HandleDblClick(nullptr);
  // The flag is no counter: a second double click before anyone takes the first leaves it simply
  // true.
  recorder->HandleDblClick(nullptr);
  EXPECT_TRUE(recorder->DoubleClicked);
}

}  // namespace
