// The system's box, moved to its place by a hook that sees it before it is shown.
#include "MessageBox.h"

#include <algorithm>

#include "Text.h"

namespace {
// The request of the box being opened on this thread, for the hook.
thread_local const TMessageBoxRequest* placing = nullptr;
thread_local HHOOK hook = nullptr;

// One coordinate of the box's frame. Asked for no place (a negative coordinate), it is centred on
// the owner's inside. Asked for a place over the owner's window, the place counts from the
// window's frame corner, within the work area as a maximised window's frame hangs beyond it; the
// system's box has another frame than the window's, so it counts from the inside's corner instead
// and the box is kept whole inside, where the kit's own box fits.
int Coordinate(int asked, bool overOwner, int frame, int work, int inside, int room, int size) {
  if (asked < 0) return inside + (room - size) / 2;
  if (!overOwner) return asked;
  const int at = asked - std::max(frame, work) + inside;
  return std::max(inside, std::min(at, inside + room - size));
}

// Where the box's frame goes; the system's place where the owner is not to be seen.
POINT PlaceOf(const TMessageBoxRequest& request, HWND owner, const RECT& box) {
  RECT frame, inside, work;
  POINT corner{0, 0};
  if (!owner || !IsWindowVisible(owner) || IsIconic(owner) || !GetWindowRect(owner, &frame) ||
      !GetClientRect(owner, &inside) || !ClientToScreen(owner, &corner) ||
      !SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
    return {request.X >= 0 ? request.X : box.left, request.Y >= 0 ? request.Y : box.top};
  const POINT asked{request.X >= 0 ? request.X : frame.left,
                    request.Y >= 0 ? request.Y : frame.top};
  const bool overOwner = PtInRect(&frame, asked);
  return {Coordinate(request.X, overOwner, frame.left, work.left, corner.x, inside.right,
                     box.right - box.left),
          Coordinate(request.Y, overOwner, frame.top, work.top, corner.y, inside.bottom,
                     box.bottom - box.top)};
}

LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
  // The box's window is activated once, just before it is first shown.
  if (code == HCBT_ACTIVATE && placing) {
    const auto box = reinterpret_cast<HWND>(wParam);
    RECT bounds;
    if (GetWindowRect(box, &bounds)) {
      const POINT at = PlaceOf(*placing, GetWindow(box, GW_OWNER), bounds);
      SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
