// The windows' input between their thread and the program's.
#include "InputQueue.h"

#include <algorithm>

// Passes input between threads in batches: Add appends under the mutex, and TakeAll takes the
// whole list at once. The event is manual-reset, so it stays signalled until TakeAll, or a Forget
// that leaves nothing, resets it.
TInputQueue::TInputQueue() : arrived_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

TInputQueue::~TInputQueue() {
  if (arrived_) CloseHandle(arrived_);
}

void TInputQueue::Add(const TWindowInput& input) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    inputs_.push_back(input);
    waiting_.store(true, std::memory_order_release);
  }
  SetEvent(arrived_);
}

void TInputQueue::TakeAll(std::vector<TWindowInput>& into) {
  into.clear();
  const std::lock_guard<std::mutex> lock(mutex_);
  // Swapping keeps the time under the lock short, however many inputs wait.
  into.swap(inputs_);
  waiting_.store(false, std::memory_order_release);
  ResetEvent(arrived_);
}

void TInputQueue::Forget(const TWindowsWindow* window) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(inputs_, [window](const TWindowInput& input) { return input.Window == window; });
  if (inputs_.empty()) {
    waiting_.store(false, std::memory_order_release);
    ResetEvent(arrived_);
  }
}
