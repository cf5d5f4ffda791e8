// The form's Win32 window: showing, fitting to the work area, painting, and its input, taken on
// the windows' thread and handed to the form on the program's.
#include "WindowsWindow.h"

#include <windowsx.h>

#include <algorithm>

#include "Text.h"
#include "UiThread.h"
#include "WindowsBackend.h"
#include "platform/KitCall.h"

namespace {
constexpr wchar_t ClassName[] = L"MalorixForm";
constexpr DWORD Style = WS_OVERLAPPEDWINDOW;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    static_cast<TWindowsWindow*>(create->lpCreateParams)->Attach(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<TWindowsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(window, message, wParam, lParam);
  return owner->Handle(message, wParam, lParam);
}

bool IsDown(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The keys and buttons held, from the message's flags where it has them.
TShiftState ShiftOfMouse(WPARAM flags) {
  TShiftState shift = 0;
  if (flags & MK_SHIFT) shift |= ssShift;
  if (flags & MK_CONTROL) shift |= ssCtrl;
  if (IsDown(VK_MENU)) shift |= ssAlt;
  if (flags & MK_LBUTTON) shift |= ssLeft;
  if (flags & MK_RBUTTON) shift |= ssRight;
  if (flags & MK_MBUTTON) shift |= ssMiddle;
  return shift;
}

TShiftState ShiftOfKeyboard() {
  // The whole state in one call: under an emulator each GetKeyState is a round trip to its server.
  BYTE state[256];
  if (!GetKeyboardState(state)) return 0;
  const auto down = [&](int virtualKey) { return (state[virtualKey] & 0x80) != 0; };
  TShiftState shift = 0;
  if (down(VK_SHIFT)) shift |= ssShift;
  if (down(VK_CONTROL)) shift |= ssCtrl;
  if (down(VK_MENU)) shift |= ssAlt;
  if (down(VK_LBUTTON)) shift |= ssLeft;
  if (down(VK_RBUTTON)) shift |= ssRight;
  if (down(VK_MBUTTON)) shift |= ssMiddle;
  return shift;
}

// All but the keys for moving, the function keys and Shift, Ctrl and Alt. Not the layout's own
// answer (MapVirtualKey): it has none for the number pad's digits, which have characters.
bool GivesCharacter(WPARAM virtualKey) {
  const bool moving = (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) ||
                      virtualKey == VK_INSERT || virtualKey == VK_DELETE;
  const bool function = virtualKey >= VK_F1 && virtualKey <= VK_F24;
  const bool modifier = (virtualKey >= VK_SHIFT && virtualKey <= VK_MENU) ||
                        (virtualKey >= VK_LSHIFT && virtualKey <= VK_RMENU);
  return !moving && !function && !modifier;
}

RECT RectOf(const TRect& rect) {
  return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}
}  // namespace

bool RegisterFormWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Double clicks come as messages of their own, in the platform's order.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.lpszClassName = ClassName;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

TRect FrameOfFormWindow() {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, Style, FALSE, 0);
  return {-frame.left, -frame.top, frame.right, frame.bottom};
}

TWindowsWindow::TWindowsWindow(TWindowsBackend& backend, TForm& form)
    : backend_(backend), form_(form) {
  DWORD error = 0;
  backend_.Ui().Run([&] {
    // The procedure knows the window from its first message on; a window that is not made
    // after all is none.
    window_ = CreateWindowExW(0, ClassName, L"", Style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    error = GetLastError();
  });
  // Without a window the program would run on unseen: one clear line instead, as when the
  // desktop backend finds no display.
  if (!window_) NoWindow(error);
}

TWindowsWindow::~TWindowsWindow() {
  backend_.Destroyed(*this, window_);
  backend_.Ui().Run([&] {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  });
  backend_.Input().Forget(this);
}

void TWindowsWindow::SetCaption(const std::string& caption) {
  SetWindowTextW(window_, WideFromText(caption).c_str());
}

void TWindowsWindow::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
  // The bounds of the normal state: set at once while it holds, kept for later otherwise.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window_, &placement)) return;
  const TRect bounds{left, top, left + width, top + height};
  if (placement.showCmd == SW_SHOWNORMAL || !IsWindowVisible(window_)) {
    Resize(bounds);
    // The form knows its new client size when the call returns, as the size's message waits.
    ReportClientSize();
    return;
  }
  // The placement's rectangle is in work-area coordinates.
  const TRect work = backend_.WorkArea();
  placement.rcNormalPosition = RectOf({bounds.Left - work.Left, bounds.Top - work.Top,
                                       bounds.Right - work.Left, bounds.Bottom - work.Top});
  backend_.Ui().Run([&] { SetWindowPlacement(window_, &placement); });
}

void TWindowsWindow::Show(TWindowState state) {
  const int command = state == wsMaximized   ? SW_SHOWMAXIMIZED
                      : state == wsMinimized ? SW_SHOWMINIMIZED
                                             : SW_SHOWNORMAL;
  backend_.Ui().Run([&] {
    ShowWindow(window_, command);
    if (state != wsMinimized) SetForegroundWindow(window_);
  });
  if (state == wsNormal && form_.Align() == alClient) FitToWorkArea();
  backend_.Shown(window_);
  ReportClientSize();
  // The first picture from here, as the windows' thread cannot paint inside this kit call.
  Present(form_.Surface().Bounds());
  ShowPending();
}

void TWindowsWindow::ReportClientSize() {
  if (!IsIconic(window_)) {
    RECT client;
    if (GetClientRect(window_, &client)) form_.ClientResized(client.right, client.bottom);
    return;
  }
  // A minimised window has no client area: the size it gets back when restored.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window_, &placement)) return;
  const TRect frame = FrameOfFormWindow();
  const RECT& normal = placement.rcNormalPosition;
  form_.ClientResized(std::max<LONG>(normal.right - normal.left - (frame.Left + frame.Right), 0),
                      std::max<LONG>(normal.bottom - normal.top - (frame.Top + frame.Bottom), 0));
}

void TWindowsWindow::FitToWorkArea() {
  Resize(backend_.WorkArea());
}

void TWindowsWindow::Resize(const TRect& bounds) {
  backend_.Ui().Run([&] {
    ownResize_ = true;
    SetWindowPos(window_, nullptr, bounds.Left, bounds.Top, bounds.Width(), bounds.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ownResize_ = false;
  });
}

void TWindowsWindow::Present(const TRect& rect) {
  pending_ = pending_.Union(rect);
  backend_.Changed();
}

void TWindowsWindow::ShowPending() {
  if (pending_.IsEmpty()) return;
  const TRect part = pending_;
  pending_ = {};
  if (!IsWindowVisible(window_) || IsIconic(window_)) return;
  HDC dc = GetDC(window_);
  Blit(dc, part, pixels_);
  ReleaseDC(window_, dc);
}

void TWindowsWindow::PresentAll() {
  if (!IsWindowVisible(window_) || IsIconic(window_)) return;
  HDC dc = GetDC(window_);
  Blit(dc, form_.Surface().Bounds(), paintPixels_);
  ReleaseDC(window_, dc);
}

TPoint TWindowsWindow::Origin() {
  RECT bounds{0, 0, 0, 0};
  GetWindowRect(window_, &bounds);
  return {bounds.left, bounds.top};
}

void TWindowsWindow::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  const TRect part{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                   paint.rcPaint.bottom};
  // The surface is read only between kit calls, so that no call shows half done; during one,
  // the program's thread paints the part in its next pump.
  if (const std::unique_lock<std::mutex> kit = TryHoldKit(); kit.owns_lock())
    Blit(dc, part, paintPixels_);
  else
    Queue({.Kind = TWindowInput::Paint, .Damage = part});
  EndPaint(window_, &paint);
}

void TWindowsWindow::Blit(HDC dc, const TRect& rect, std::vector<std::uint32_t>& pixels) {
  TSurface& surface = form_.Surface();
  const TRect part = rect.Intersect(surface.Bounds());
  if (part.IsEmpty()) return;
  // The surface's words are 0x00BBGGRR, a DIB's are 0x00RRGGBB. The part alone goes, as a
  // top-down DIB of its own size, so that no source row needs the bottom-up counting that
  // partial copies from top-down DIBs use.
  const std::int32_t width = part.Width(), height = part.Height();
  pixels.resize(static_cast<std::size_t>(width) * height);
  std::uint32_t* out = pixels.data();
  for (std::int32_t y = part.Top; y < part.Bottom; ++y) {
    const TColor* row = surface.Row(y) + part.Left;
    for (std::int32_t x = 0; x < width; ++x) {
      const TColor c = row[x];
      *out++ = (c & 0x00FF00) | (c & 0xFF) << 16 | (c >> 16 & 0xFF);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, part.Left, part.Top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                    0, 0, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
}

void TWindowsWindow::Queue(TWindowInput input) {
  input.Window = this;
  backend_.Input().Add(input);
}

void TWindowsWindow::Deliver(const TWindowInput& input) {
  switch (input.Kind) {
    case TWindowInput::MouseDown:
      // The platform reports the second press of a double click after the double click itself.
      if (input.IsDouble) form_.DispatchDblClick();
      form_.DispatchMouseDown(input.Button, input.Shift, input.X, input.Y);
      break;
    case TWindowInput::MouseUp:
      form_.DispatchMouseUp(input.Button, input.Shift, input.X, input.Y);
      break;
    case TWindowInput::MouseMove:
      form_.DispatchMouseMove(input.Shift, input.X, input.Y);
      break;
    case TWindowInput::Key:
      form_.DispatchKey(input.VirtualKey, input.Shift, input.Character);
      break;
    case TWindowInput::KeyUp:
      form_.DispatchKeyUp(input.VirtualKey, input.Shift);
      break;
    case TWindowInput::Wheel:
      form_.DispatchMouseWheel(input.Notches);
      break;
    case TWindowInput::Deactivate:
      form_.DispatchDeactivate();
      break;
    case TWindowInput::CloseRequest:
      form_.DispatchCloseRequest();
      break;
    case TWindowInput::Sized:
      // A minimised window keeps its surface and picture for the restore.
      if (input.SizeKind == SIZE_MINIMIZED) break;
      form_.ClientResized(input.X, input.Y);
      if (input.SizeKind == SIZE_RESTORED && !input.OwnResize && form_.Align() == alClient)
        FitToWorkArea();
      // The system gave the window new pixels on its thread; what this thread presented
      // meanwhile may have gone to the old ones.
      Present(form_.Surface().Bounds());
      break;
    case TWindowInput::Paint:
      Present(input.Damage);
      break;
  }
}

void TWindowsWindow::MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool isDouble) {
  SetCapture(window_);
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  lastMouse_ = at;
  const TShiftState shift = ShiftOfMouse(wParam);
  Queue({.Kind = TWindowInput::MouseDown,
         .Button = button,
         .Shift = isDouble ? static_cast<TShiftState>(shift | ssDouble) : shift,
         .IsDouble = isDouble,
         .X = at.X,
         .Y = at.Y});
}

void TWindowsWindow::MouseUp(TMouseButton button, WPARAM wParam, LPARAM lParam) {
  if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  lastMouse_ = at;
  Queue({.Kind = TWindowInput::MouseUp,
         .Button = button,
         .Shift = ShiftOfMouse(wParam),
         .X = at.X,
         .Y = at.Y});
}

void TWindowsWindow::MouseMove(WPARAM wParam, LPARAM lParam) {
  const TPoint at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (at == lastMouse_) return;
  lastMouse_ = at;
  Queue({.Kind = TWindowInput::MouseMove, .Shift = ShiftOfMouse(wParam), .X = at.X, .Y = at.Y});
}

void TWindowsWindow::KeyDown(UINT message, WPARAM virtualKey, LPARAM flags) {
  // The character that TranslateMessage made of this key stroke is next in the queue. With Alt
  // it is a menu character, which gives none, as a key with Alt is a menu command. For a key
  // that gives none in any layout nothing is looked for: under an emulator the look is a round
  // trip to its server.
  const bool system = message == WM_SYSKEYDOWN;
  MSG next{};
  const bool translated =
      GivesCharacter(virtualKey) && PeekMessageW(&next, window_, system ? WM_SYSCHAR : WM_CHAR,
                                                 system ? WM_SYSDEADCHAR : WM_DEADCHAR, PM_REMOVE);
  const int character = translated && next.message == WM_CHAR
                            ? CharacterOfUnit(static_cast<wchar_t>(next.wParam))
                            : -1;
  if (!backend_.InputBlocked())
    Queue({.Kind = TWindowInput::Key,
           .Shift = ShiftOfKeyboard(),
           .VirtualKey = static_cast<std::uint16_t>(virtualKey),
           .Character = character});
  if (virtualKey == VK_ESCAPE) backend_.CloseAsked();
  // Alt+Space opens the window's menu and Alt+F4 asks to close, as everywhere on the platform.
  if (translated && next.message == WM_SYSCHAR && next.wParam == L' ')
    DefWindowProcW(window_, next.message, next.wParam, next.lParam);
  else if (system && virtualKey == VK_F4)
    DefWindowProcW(window_, message, virtualKey, flags);
}

void TWindowsWindow::Wheel(std::int32_t delta) {
  wheelRest_ += delta;
  const std::int32_t notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  Queue({.Kind = TWindowInput::Wheel, .Notches = notches});
}

LRESULT TWindowsWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool blocked = backend_.InputBlocked();
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_SIZE:
      Queue({.Kind = TWindowInput::Sized,
             .OwnResize = ownResize_,
             .X = LOWORD(lParam),
             .Y = HIWORD(lParam),
             .SizeKind = wParam});
      return 0;
    case WM_CLOSE:
      if (!blocked) Queue({.Kind = TWindowInput::CloseRequest});
      backend_.CloseAsked();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!blocked) MouseDown(mbLeft, wParam, lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    // Only the left button's double clicks are double: another button's second press is a press.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (!blocked) MouseDown(mbRight, wParam, lParam, false);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (!blocked) MouseDown(mbMiddle, wParam, lParam, false);
      return 0;
    case WM_LBUTTONUP:
      if (!blocked) MouseUp(mbLeft, wParam, lParam);
      return 0;
    case WM_RBUTTONUP:
      if (!blocked) MouseUp(mbRight, wParam, lParam);
      return 0;
    case WM_MBUTTONUP:
      if (!blocked) MouseUp(mbMiddle, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (!blocked) MouseMove(wParam, lParam);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      KeyDown(message, wParam, lParam);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (!blocked)
        Queue({.Kind = TWindowInput::KeyUp,
               .Shift = ShiftOfKeyboard(),
               .VirtualKey = static_cast<std::uint16_t>(wParam)});
      return 0;
    case WM_MOUSEWHEEL:
      if (!blocked) Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_KILLFOCUS:
      wheelRest_ = 0;
      Queue({.Kind = TWindowInput::Deactivate});
      return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Taken by KeyDown; alone they would make the default handling beep or enter the menu.
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}
