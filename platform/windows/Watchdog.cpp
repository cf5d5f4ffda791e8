// The watchdog's tick: it counts the kit calls begun, and once they stand still it holds the
// kit, has the windows shown and later takes the user's request to close.
#include "Watchdog.h"

#include <cstdlib>
#include <cstring>

#include "platform/Endings.h"
#include "platform/KitCall.h"

void TWindowsWatchdog::CloseAsked() {
  askedAt_ = KitCallsBegun() + 1;
}

void TWindowsWatchdog::Tick() {
  const ULONGLONG now = GetTickCount64();
  const std::uint64_t calls = KitCallsBegun();
  if (calls != calls_) {
    calls_ = calls;
    since_ = now;
    shown_ = false;
    return;
  }
  if (now - since_ < PresentAfterMilliseconds) return;
  const std::unique_lock<std::mutex> kit = TryHoldKit();
  if (!kit.owns_lock()) return;
  if (!shown_) {
    present_();
    shown_ = true;
  }
  if (now - since_ >= UnresponsiveMilliseconds && askedAt_ == calls + 1) {
    const TEndingRow& row = EndingRow(TEnding::NotResponding);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), row.Line, static_cast<DWORD>(std::strlen(row.Line)),
              &written, nullptr);
    std::_Exit(row.ExitStatus);
  }
}
