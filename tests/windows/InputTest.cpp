// The window's keys with their characters and the keys held, its key-ups, wheel and lost focus as
// its form hears them, from the messages the system sends: a trackpad's small wheel steps add up
// to whole notches either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiThread.h"
#include "WindowsBackend.h"
#include "WindowsWindow.h"

namespace {
// The process's one backend and shown form, made by the first test that asks, without the
// handlers an earlier test gave it.
TForm& ShownForm() {
  static TForm* form = [] {
    UseBackend(std::make_unique<TWindowsBackend>());
    Application.Initialize();
    TForm* made = nullptr;
    Application.CreateForm(made);
    made->Show();
    return made;
  }();
  form->OnKeyDown = nullptr;
  form->OnKeyPress = nullptr;
  form->OnKeyUp = nullptr;
  form->OnMouseWheel = nullptr;
  form->OnDeactivate = nullptr;
  return *form;
}
}  // namespace

TEST(WindowsInputTest, KeyUpsTheWheelsNotchesAndTheLostFocusReachTheForm) {
  TForm* form = &ShownForm();
  std::vector<std::string> heard;
  form->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) {
    heard.push_back("up " + std::to_string(key));
  };
  form->OnMouseWheel = [&](TObject*, std::int32_t notches) {
    heard.push_back("wheel " + std::to_string(notches));
  };
  form->OnDeactivate = [&](TObject*) { heard.push_back("unfocused"); };
  Application.ProcessMessages();
  heard.clear();

  auto& window = dynamic_cast<TWindowsWindow&>(*form->NativeWindow());
  window.Handle(WM_KEYUP, VK_LEFT, 0);
  window.Handle(WM_SYSKEYUP, 'X', 0);
  // Four steps of a third of a notch: one notch, a third left over.
  for (int i = 0; i < 4; ++i) window.Handle(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 3), 0);
  // Two notches back from the third ahead: one notch and two thirds; a third more makes the second.
  window.Handle(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
  window.Handle(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 3)), 0);
  window.Handle(WM_KILLFOCUS, 0, 0);
  // The window's input waits for the program's next look at it.
  CurrentBackend().WaitForInput(0);
  Application.ProcessMessages();
  EXPECT_EQ(heard, (std::vector<std::string>{"up 37", "up 88", "wheel 1", "wheel -1", "wheel -1",
                                             "unfocused"}));
}

// A key's character is the one TranslateMessage put next in the queue, taken with the key, for
// every key that gives one (also those whose codes are not letters); a key that gives none comes
// alone. The keys and buttons held come with each key.
TEST(WindowsInputTest, KeysComeWithTheirCharactersAndTheKeysAndButtonsHeld) {
  TForm* form = &ShownForm();
  std::vector<std::string> heard;
  form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState shift) {
    heard.push_back("down " + std::to_string(key) + " shift " + std::to_string(shift));
  };
  form->OnKeyPress = [&](TObject*, char& key) {
    heard.push_back("char " + std::to_string(static_cast<unsigned char>(key)));
  };
  Application.ProcessMessages();
  auto& window = dynamic_cast<TWindowsWindow&>(*form->NativeWindow());
  const HWND handle = FindWindowW(L"MalorixForm", nullptr);
  ASSERT_NE(handle, nullptr);

  struct TCase {
    WPARAM Key;
    int Character;  // -1: none
  };
  const std::vector<TCase> cases{{'A', 'a'},        {'7', '7'},        {VK_SPACE, ' '},
                                 {VK_RETURN, '\r'}, {VK_ESCAPE, 0x1B}, {VK_BACK, 8},
                                 {VK_NUMPAD4, '4'}, {VK_ADD, '+'},     {VK_OEM_PERIOD, '.'},
                                 {VK_LEFT, -1},     {VK_F5, -1}};
  // The key's character and the keys held are the windows' thread's: the key is handled there.
  TUiThread& ui = dynamic_cast<TWindowsBackend&>(CurrentBackend()).Ui();
  const auto heardOnce = [] {
    CurrentBackend().WaitForInput(0);
    Application.ProcessMessages();
  };
  for (const TCase& c : cases) {
    heard.clear();
    ui.Run([&] {
      if (c.Character >= 0) PostMessageW(handle, WM_CHAR, static_cast<WPARAM>(c.Character), 0);
      window.Handle(WM_KEYDOWN, c.Key, 0);
    });
    heardOnce();
    std::vector<std::string> expected{"down " + std::to_string(c.Key) + " shift 0"};
    if (c.Character >= 0) expected.push_back("char " + std::to_string(c.Character));
    EXPECT_EQ(heard, expected) << "key " << c.Key;
  }

  heard.clear();
  bool stateSet = false;
  ui.Run([&] {
    BYTE state[256] = {};
    state[VK_SHIFT] = state[VK_CONTROL] = state[VK_LBUTTON] = 0x80;
    stateSet = SetKeyboardState(state);
    window.Handle(WM_KEYDOWN, VK_LEFT, 0);
  });
  ASSERT_TRUE(stateSet);
  heardOnce();
  EXPECT_EQ(heard, (std::vector<std::string>{"down 37 shift " +
                                             std::to_string(ssShift | ssCtrl | ssLeft)}));
}
