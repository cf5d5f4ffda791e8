// The platform's modal message boxes.
#pragma once

#include <cstdint>
#include <string>

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = std::uint8_t;  // a set of 1 << TMsgDlgBtn
constexpr TMsgDlgButtons MsgDlgButtons(TMsgDlgBtn button) {
  return TMsgDlgButtons(1u << button);
}
constexpr int mrOk = 1;

// A modal box centred on the screen with the application's title as caption; returns when the
// user has closed it. The window takes no mouse or key input meanwhile.
int MessageDlg(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext);
// The same box with its top-left corner at the screen position (x, y); a negative coordinate is
// not applied and the box stays centred in that direction.
int MessageDlgPos(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                  int helpContext, std::int32_t x, std::int32_t y);
// The platform's box for an error it reports itself: the given caption, the error icon, OK.
void ShowErrorBox(const std::string& caption, const std::string& text);
