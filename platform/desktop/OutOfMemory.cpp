// The desktop's answer to a failed allocation.
#include "OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

void ExitOutOfMemory() {
  // stderr is unbuffered: the line is out before the process goes.
  std::fputs("malorix: out of memory\n", stderr);
  std::_Exit(1);
}

void ExitWhenOutOfMemory() {
  std::set_new_handler(ExitOutOfMemory);
}
