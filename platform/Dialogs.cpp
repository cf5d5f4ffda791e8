// Message boxes, shown modally by the backend.
#include "Dialogs.h"

#include "Backend.h"

int MessageDlgPos(const std::string& text, TMsgDlgType kind, TMsgDlgButtons, int, std::int32_t x,
                  std::int32_t y) {
  CurrentBackend().ShowMessageBox({kind, Application.Title(), text, x, y});
  return mrOk;
}

int MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext) {
  return MessageDlgPos(text, kind, buttons, helpContext, -1, -1);
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
  CurrentBackend().ShowMessageBox({mtError, caption, text, -1, -1});
}
