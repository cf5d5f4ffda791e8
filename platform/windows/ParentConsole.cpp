// The parent's console for the standard streams that a window program was started without.
#include "ParentConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace {
bool HasHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// The console's output as the C run-time's descriptor and the system's handle of the stream.
void Reopen(DWORD which, int descriptor, std::FILE* stream) {
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_TEXT);
  if (opened < 0) {
    CloseHandle(console);
    return;
  }
  std::fflush(stream);
  _dup2(opened, descriptor);
  _close(opened);
  SetStdHandle(which, reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
  // Each line reaches the console as it is written, as it would in a console program.
  std::setvbuf(stream, nullptr, _IONBF, 0);
}
}  // namespace

void UseParentConsole() {
  const bool out = HasHandle(STD_OUTPUT_HANDLE), error = HasHandle(STD_ERROR_HANDLE);
  if (out && error) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) Reopen(STD_OUTPUT_HANDLE, 1, stdout);
  if (!error) Reopen(STD_ERROR_HANDLE, 2, stderr);
}
