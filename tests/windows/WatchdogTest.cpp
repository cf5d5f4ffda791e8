// The windows' thread shows the form's surface only between kit calls: a call in progress is
// never shown half done, neither by a paint the system asks for nor by the watchdog, which shows
// it once the call has ended although the program never pumps again.
#include <gtest/gtest.h>

#include <memory>

#include "WindowsBackend.h"
#include "WindowsWindow.h"
#include "platform/KitCall.h"

namespace {
TColor Shown(HWND window) {
  HDC dc = GetDC(window);
  const COLORREF color = GetPixel(dc, 10, 10);
  ReleaseDC(window, dc);
  return color;  // 0x00BBGGRR, as the surface's words
}

// Whether the window shows the colour within a few of the watchdog's delays.
bool ShowsSoon(HWND window, TColor color) {
  for (int tries = 0; tries < 100; ++tries) {
    if (Shown(window) == color) return true;
    Sleep(TWindowsWatchdog::PresentAfterMilliseconds / 5);
  }
  return false;
}
}  // namespace

TEST(WindowsWatchdogTest, AKitCallInProgressIsNeverShownHalfDone) {
  UseBackend(std::make_unique<TWindowsBackend>());
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  form->Show();
  Application.ProcessMessages();
  HWND window = FindWindowW(L"MalorixForm", nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(ShowsSoon(window, form->Color()));
  {
    const TKitCall call;
    // Half of a drawing, not yet presented by the call.
    form->Surface().Row(10)[10] = clRed;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Time for the watchdog's ticks to find the kit in use.
    Sleep(3 * TWindowsWatchdog::PresentAfterMilliseconds);
    EXPECT_EQ(Shown(window), form->Color()) << "shown during the call";
  }
  EXPECT_TRUE(ShowsSoon(window, clRed)) << "not shown after the call";
}
