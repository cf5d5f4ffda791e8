// The standard streams of a Windows process, by the C run-time's descriptors and the system
// handles behind them.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ParentConsole.h"
#include "platform/headless/StandardStreams.h"

namespace {
// -1 for a closed descriptor, -2 for one that a program without a console never had.
bool IsOpen(int descriptor) {
  const intptr_t handle = _get_osfhandle(descriptor);
  return handle != -1 && handle != -2;
}
}  // namespace

bool StandardStreamsOpen() {
  UseParentConsole();
  const bool stdoutOpen = IsOpen(1);
  if (stdoutOpen && !IsOpen(2)) {
    int null = -1;
    do null = _open("NUL", _O_WRONLY);
    while (null >= 0 && null < 2);
  }
  if (!stdoutOpen) std::fprintf(stderr, "cannot write to stdout: %s\n", std::strerror(EBADF));
  return stdoutOpen;
}
