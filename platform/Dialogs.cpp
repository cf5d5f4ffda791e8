// Message boxes, shown modally by the backend; none while Halt unwinds.
#include "Dialogs.h"

#include "Backend.h"
#include "SysUtils.h"

namespace {
// The box takes the keyboard: a key let go meanwhile would never reach the window, so the keys
// held now count as released, and one still held after the box is held again at its next repeat.
void LoseFocusToBox() {
  if (TForm* form = Screen.ActiveForm()) form->DispatchDeactivate();
}
}  // namespace

int MessageDlgPos(const std::string& text, TMsgDlgType kind, TMsgDlgButtons, int, std::int32_t x,
                  std::int32_t y) {
  if (HaltUnwinding()) return mrOk;
  LoseFocusToBox();
  CurrentBackend().ShowMessageBox({kind, Application.Title(), text, x, y});
  return mrOk;
}

// -1 for both coordinates centres the box both ways.
int MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) {
  return MessageDlgPos(text, kind, buttons, helpContext, -1, -1);
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
  if (HaltUnwinding()) return;
  LoseFocusToBox();
  CurrentBackend().ShowMessageBox({mtError, caption, text, -1, -1});
}
