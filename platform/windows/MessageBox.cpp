// The system's box, moved to the asked position by a hook that sees it before it is shown.
#include "MessageBox.h"

#include "Text.h"

namespace {
// The request of the box being opened on this thread, for the hook.
thread_local const TMessageBoxRequest* placing = nullptr;
thread_local HHOOK hook = nullptr;

LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
  // The box's window is activated once, just before it is first shown.
  if (code == HCBT_ACTIVATE && placing) {
    const auto box = reinterpret_cast<HWND>(wParam);
    RECT bounds;
    if (GetWindowRect(box, &bounds)) {
      // A negative coordinate is not applied: the box stays centred that way.
      const int x = placing->X >= 0 ? placing->X : bounds.left;
      const int y = placing->Y >= 0 ? placing->Y : bounds.top;
      SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    placing = nullptr;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

UINT IconOf(TMsgDlgType kind) {
  switch (kind) {
    case mtWarning:
      return MB_ICONWARNING;
    case mtError:
      return MB_ICONERROR;
    case mtInformation:
      return MB_ICONINFORMATION;
    case mtConfirmation:
      return MB_ICONQUESTION;
    case mtCustom:
      break;
  }
  return 0;
}
}  // namespace

void RunMessageBox(HWND owner, const TMessageBoxRequest& request) {
  placing = &request;
  hook = SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, WideFromText(request.Text).c_str(), WideFromText(request.Caption).c_str(),
              MB_OK | IconOf(request.Kind));
  if (hook) UnhookWindowsHookEx(hook);
  hook = nullptr;
  placing = nullptr;
}
