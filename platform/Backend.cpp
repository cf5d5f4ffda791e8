// The one chosen backend.
#include "Backend.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::unique_ptr<TBackend>& Chosen() {
  static std::unique_ptr<TBackend> backend;
  return backend;
}
bool started = false;
}  // namespace

void UseBackend(std::unique_ptr<TBackend> backend) {
  Chosen() = std::move(backend);
  started = false;
}

bool HasBackend() {
  return Chosen() != nullptr;
}

bool BackendStarted() {
  return Chosen() && started;
}

void EndBackend() {
  // Not through CurrentBackend(): ending must not connect to a window system first.
  if (Chosen()) Chosen()->Ending();
}

TBackend& CurrentBackend() {
  if (!Chosen()) {
    std::fputs("malorix: no window system was chosen before the application started\n", stderr);
    std::exit(1);
  }
  // Started on first use, so that even a box shown before the application object is
  // initialised reaches the window system.
  if (!started) {
    started = true;
    Chosen()->Start();
  }
  return *Chosen();
}
