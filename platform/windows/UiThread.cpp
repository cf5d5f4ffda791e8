// The windows' thread: a message-only window that runs the program's thread's work and the
// ticks, then the plain message loop.
#include "UiThread.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Gives other threads a way to run code on the windows' thread. The constructor waits until Main
// has made the host window; Run then sends that window a pointer to the work, and HostProcedure
// calls it there. The same window receives the timer that drives the tick. Closing it ends the
// message loop, and with it the thread.
constexpr wchar_t HostClassName[] = L"MalorixHost";
constexpr UINT RunWork = WM_APP;
constexpr UINT_PTR TickTimer = 1;
}  // namespace

void NoWindow(DWORD error) {
  // Without a desktop to put it on, a window has no parent: an invalid window handle.
  if (error == ERROR_INVALID_WINDOW_HANDLE)
    std::fputs("malorix: there is no display to start the program on\n", stderr);
  else
    std::fprintf(stderr, "malorix: cannot open a window (error %lu)\n",
                 static_cast<unsigned long>(error));
  std::exit(1);
}

TUiThread::TUiThread(std::function<void()> tick) : tick_(std::move(tick)) {
  ready_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  thread_ = CreateThread(nullptr, 0, Main, this, 0, nullptr);
  if (!ready_ || !thread_) NoWindow(GetLastError());
  WaitForSingleObject(ready_, INFINITE);
  // Main signals ready_ on failure too, so the wait above ends either way; a null host_ means that
  // hostError_ holds the reason.
  if (!host_) {
    WaitForSingleObject(thread_, INFINITE);
    NoWindow(hostError_);
  }
}

TUiThread::~TUiThread() {
  // Posted because only the thread that made a window can destroy it. WM_CLOSE leads to
  // WM_DESTROY, whose quit message makes GetMessageW return 0.
  PostMessageW(host_, WM_CLOSE, 0, 0);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  CloseHandle(ready_);
}

void TUiThread::Run(const std::function<void()>& work) {
  // SendMessageW returns only after the work has run, so passing the address of the caller's
  // function is enough.
  SendMessageW(host_, RunWork, 0, reinterpret_cast<LPARAM>(&work));
}

DWORD WINAPI TUiThread::Main(void* argument) {
  auto& self = *static_cast<TUiThread*>(argument);
  WNDCLASSEXW hostClass{};
  hostClass.cbSize = sizeof hostClass;
  hostClass.lpfnWndProc = HostProcedure;
  hostClass.hInstance = GetModuleHandleW(nullptr);
  hostClass.lpszClassName = HostClassName;
  RegisterClassExW(&hostClass);
  HWND host = CreateWindowExW(0, HostClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!host) {
    self.hostError_ = GetLastError();
    SetEvent(self.ready_);
    return 1;
  }
  // Messages that arrive during creation find no object here yet and get the default handling.
  SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&self));
  SetTimer(host, TickTimer, TickMilliseconds, nullptr);
  // Stored before the event is set, since the constructor reads it as soon as its wait ends.
  self.host_ = host;
  SetEvent(self.ready_);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

LRESULT CALLBACK TUiThread::HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TUiThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case RunWork:
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return 0;
    case WM_TIMER:
      if (wParam == TickTimer) self->tick_();
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
