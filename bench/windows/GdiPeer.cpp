// The raw Win32 GDI peer: a program as a native Windows program would write it, showing
// figuren's scene (from the peers' scene file peer-scene.bin beside it, which the benchmark
// writes there) in a maximised window and moving the small circle with the arrow keys. It paints
// in WM_PAINT only, invalidating the circle's area after a key, and sleeps in GetMessage.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PeerScene.h"

namespace {
// Shows a prepared picture and switches its circle between two stored images on the arrow keys.
// main loads the pictures into a TPeer on its own stack and publishes it through the global
// pointer before creating the window, because Procedure reads it as soon as WM_CREATE arrives,
// inside CreateWindowExW. From then on a key only changes Moved and invalidates, and WM_PAINT does
// all the drawing from the converted copies.
struct TPeer {
  TPeerScene Picture;
  bool Moved = false;
};
TPeer* peer = nullptr;

// 0x00BBGGRR to a DIB's 0x00RRGGBB.
std::vector<std::uint32_t> Dib(const std::vector<TColor>& colors) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(colors.size());
  // Red and blue change places while green stays: 0x000000FF, pure red as a TColor, becomes
  // 0x00FF0000.
  for (TColor c : colors) pixels.push_back((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
  return pixels;
}

void Put(HDC dc, const TRect& rect, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = rect.Width();
  // The negative height declares the rows as running top to bottom, the order they are stored in;
  // a positive one would show the picture upside down.
  info.bmiHeader.biHeight = -rect.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, rect.Left, rect.Top, static_cast<DWORD>(rect.Width()),
                    static_cast<DWORD>(rect.Height()), 0, 0, 0, static_cast<UINT>(rect.Height()),
                    pixels.data(), &info, DIB_RGB_COLORS);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static std::vector<std::uint32_t> scene, home, moved;
  switch (message) {
    case WM_CREATE:
      scene = Dib(peer->Picture.Scene);
      home = Dib(peer->Picture.CircleHome);
      moved = Dib(peer->Picture.CircleMoved);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      Put(dc, PeerSceneArea, scene);
      // Has to follow the scene, which covers this area too. After a key, BeginPaint clips both to
      // the invalidated circle, so the rest of the window stays untouched.
      Put(dc, PeerCircleArea, peer->Moved ? moved : home);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RIGHT || wParam == VK_LEFT) {
        peer->Moved = wParam == VK_RIGHT;
        const RECT circle{PeerCircleArea.Left, PeerCircleArea.Top, PeerCircleArea.Right,
                          PeerCircleArea.Bottom};
        // FALSE leaves the background unerased: the paint covers the whole area anyway, and a
        // white fill first could flicker.
        InvalidateRect(window, &circle, FALSE);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
}  // namespace

int main() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string file(path, length);
  // Keeps the directory with its last separator, so C:\a\b.exe gives C:\a\peer-scene.bin; without
  // a separator npos + 1 wraps to 0 and the bare file name remains.
  file = file.substr(0, file.find_last_of("\\/") + 1) + "peer-scene.bin";
  TPeer state{LoadPeerScene(file.c_str())};
  peer = &state;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = L"GdiPeer";
  RegisterClassW(&windowClass);
  wchar_t caption[64];
  MultiByteToWideChar(CP_ACP, 0, PeerCaption, -1, caption, 64);
  HWND window = CreateWindowExW(0, L"GdiPeer", caption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) {
    std::fputs("gdi_peer: cannot open a window\n", stderr);
    return 1;
  }
  ShowWindow(window, SW_SHOWMAXIMIZED);
  UpdateWindow(window);
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop on
  // both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
