// The window's key-ups, wheel and lost focus as its form hears them, from the messages the system
// sends: a trackpad's small wheel steps add up to whole notches either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowsBackend.h"
#include "WindowsWindow.h"

TEST(WindowsInputTest, KeyUpsTheWheelsNotchesAndTheLostFocusReachTheForm) {
  UseBackend(std::make_unique<TWindowsBackend>());
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  std::vector<std::string> heard;
  form->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) {
    heard.push_back("up " + std::to_string(key));
  };
  form->OnMouseWheel = [&](TObject*, std::int32_t notches) {
    heard.push_back("wheel " + std::to_string(notches));
  };
  form->OnDeactivate = [&](TObject*) { heard.push_back("unfocused"); };
  form->Show();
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
