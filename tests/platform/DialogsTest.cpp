// Message boxes and the bell on the headless backend: answered at once, logged with kind,
// caption, text and the position asked for; input pushed while a box is up arrives after it.
#include "HeadlessFixture.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

namespace {

using DialogsTest = HeadlessTest;

// The position is the one asked for, not where a box would end up; -1, -1 is what MessageDlg and
// ShowErrorBox log, which take no position.
void ExpectBox(const TMessageBoxRequest& box, TMsgDlgType kind, const std::string& caption,
               const std::string& text, std::int32_t x, std::int32_t y) {
  EXPECT_EQ(box.Kind, kind);
  EXPECT_EQ(box.Caption, caption);
  EXPECT_EQ(box.Text, text);
  EXPECT_EQ(box.X, x);
  EXPECT_EQ(box.Y, y);
}

TEST_F(DialogsTest, BoxesAreLoggedWithTheApplicationsTitleAndThePositionAsked) {
  EXPECT_EQ(Application.Title(), "Malorix");
  EXPECT_EQ(MessageDlg("Hallo", mtCustom, MsgDlgButtons(mbOK), 0), mrOk);
  EXPECT_EQ(MessageDlgPos("Beenden", mtCustom, MsgDlgButtons(mbOK), 0, 890, 620), mrOk);
  MessageDlgPos("links", mtCustom, MsgDlgButtons(mbOK), 0, -10, 620);
  // ASSERT, because the lines below index into the log and must not run on a shorter one.
  ASSERT_EQ(Headless().Boxes().size(), 3u);
  ExpectBox(Headless().Boxes()[0], mtCustom, "Malorix", "Hallo", -1, -1);
  ExpectBox(Headless().Boxes()[1], mtCustom, "Malorix", "Beenden", 890, 620);
  ExpectBox(Headless().Boxes()[2], mtCustom, "Malorix", "links", -10, 620);
}

TEST_F(DialogsTest, CaptionFollowsTheTitle) {
  Application.SetTitle("Figuren");
  MessageDlg("x", mtError, MsgDlgButtons(mbOK), 0);
  // Application outlives the test, and another test expects this title. It is set back before the
  // ASSERT, which could leave the test early.
  Application.SetTitle("Malorix");
  ASSERT_EQ(Headless().Boxes().size(), 1u);
  ExpectBox(Headless().Boxes()[0], mtError, "Figuren", "x", -1, -1);
}

TEST_F(DialogsTest, ErrorBoxHasItsOwnCaption) {
  ShowErrorBox("malorix", "kein Fenster");
  ASSERT_EQ(Headless().Boxes().size(), 1u);
  ExpectBox(Headless().Boxes()[0], mtError, "malorix", "kein Fenster", -1, -1);
}

TEST_F(DialogsTest, BeepsAreCounted) {
  int heard = 0;
  Headless().OnBeep = [&] { ++heard; };
  Beep();
  Beep();
  EXPECT_EQ(Headless().BeepCount(), 2);
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(Headless().Boxes().empty());
}

TEST_F(DialogsTest, InputPushedWhileABoxIsUpArrivesAfterIt) {
  TLoggedForm form;
  form.Form.OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
    form.Log.push_back("key " + std::to_string(key));
    // The box opens inside the handler, so "after box" is logged once it has been answered, and
    // the character follows when the handler has returned. The key "b" opens no box but still logs
    // "after box".
    if (key == 'A') MessageDlg("?", mtConfirmation, MsgDlgButtons(mbOK), 0);
    form.Log.push_back("after box");
  };
  Headless().OnMessageBox = [&](const TMessageBoxRequest& box) {
    form.Log.push_back("box " + box.Text);
    // The wait goes in ahead of the key and holds it back: the pump that delivers the "a" ends
    // with "char 97", and "b" comes with the later pumps.
    Headless().Push(TInputWait{1});
    Headless().PushKey("b");
  };
  Headless().PushKey("a");
  Application.ProcessMessages();
  EXPECT_EQ(form.Take(), (std::vector<std::string>{"key 65", "box ?", "after box", "char 97"}));
  Application.ProcessMessages();
  Application.ProcessMessages();
  EXPECT_EQ(form.Take(), (std::vector<std::string>{"key 66", "after box", "char 98"}));
}

}  // namespace
