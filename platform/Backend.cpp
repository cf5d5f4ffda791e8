// The one chosen backend, and the services a backend shares with the others by default.
#include "Backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "Sound.h"

namespace {
std::unique_ptr<TBackend>& Chosen() {
  // While static objects are destroyed at the end, what comes after this asks the slow way.
  static struct TChosen {
    ~TChosen() { StartedBackend = nullptr; }
    std::unique_ptr<TBackend> Backend;
  } chosen;
  return chosen.Backend;
}
bool started = false;
}  // namespace

void UseBackend(std::unique_ptr<TBackend> backend) {
  Chosen() = std::move(backend);
  started = false;
  StartedBackend = nullptr;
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

TBackend& StartChosenBackend() {
  if (!Chosen()) {
    std::fputs("malorix: no window system was chosen before the application started\n", stderr);
    std::exit(1);
  }
  // Started on first use, so that even a box shown before the application object is
  // initialised reaches the window system.
  if (!started) {
    started = true;
    Chosen()->Start();
    StartedBackend = Chosen().get();
  }
  return *Chosen();
}

void TBackend::StartTone(std::int32_t frequency, std::int32_t milliseconds) {
  StartSystemTone(frequency, milliseconds);
}

void TBackend::EndTone(bool cutShort) {
  EndSystemTone(cutShort);
}

std::uint32_t TBackend::StartingRandomSeed() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}
