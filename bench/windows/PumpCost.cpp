// The message pump's cost on Windows, in a process of its own with a shown window and nothing
// waiting: one call of Application.ProcessMessages as a polling program makes it hundreds of
// thousands of times a second, and one look at the queue that it saves (an empty PeekMessage).
#include <windows.h>

#include <chrono>
#include <cstdio>

#include "Samples.h"
#include "platform/Forms.h"
#include "platform/windows/WindowsBackend.h"

namespace {
using TClock = std::chrono::steady_clock;
constexpr int Rounds = 5;

template <typename Step>
double NanosecondsPerCall(int calls, Step step) {
  const TClock::time_point start = TClock::now();
  for (int i = 0; i < calls; ++i) step();
  return std::chrono::duration<double, std::nano>(TClock::now() - start).count() / calls;
}
}  // namespace

int main() {
  UseBackend(std::make_unique<TWindowsBackend>());
  Application.Initialize();
  TForm* form = nullptr;
  Application.CreateForm(form);
  form->SetWindowState(wsMaximized);
  form->Show();
  for (int i = 0; i < 100000; ++i) Application.ProcessMessages();

  TSamples pump, look;
  for (int round = 0; round < Rounds; ++round) {
    pump.Add(NanosecondsPerCall(2000000, [] { Application.ProcessMessages(); }));
    look.Add(NanosecondsPerCall(20000, [] {
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }));
  }
  PrintSamples("ProcessMessages (Wine)", pump, "ns", "rounds");
  PrintSamples("  an empty PeekMessage", look, "ns", "rounds");
  return 0;
}
