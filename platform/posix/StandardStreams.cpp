// The standard streams of a POSIX process, by their descriptors.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/StandardStreams.h"

// Fills a closed stderr, so that no file opened later takes descriptor 2 and receives the error
// messages.
bool StandardStreamsOpen() {
  const bool stdoutOpen = fcntl(STDOUT_FILENO, F_GETFD) != -1;
  if (stdoutOpen && fcntl(STDERR_FILENO, F_GETFD) == -1) {
    int null = -1;
    // open returns the lowest free descriptor: with 0 and 2 closed, the first pass takes 0, the
    // second 2.
    do null = open("/dev/null", O_WRONLY);
    while (null >= 0 && null < STDERR_FILENO);
  }
  if (!stdoutOpen) std::fprintf(stderr, "cannot write to stdout: %s\n", std::strerror(EBADF));
  return stdoutOpen;
}
