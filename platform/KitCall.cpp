// The kit's lock between the program's thread and a backend's watchdog (posix/KitCallGuard.h).
#include "KitCall.h"

#include <atomic>

namespace {
std::mutex kit;
std::atomic<std::uint64_t> begun{0};
// Kit calls in progress on the program's thread, the outermost holding the kit.
int depth = 0;
}  // namespace

TKitCall::TKitCall() {
  if (depth++ > 0) return;
  kit.lock();
  begun.fetch_add(1, std::memory_order_relaxed);
}

TKitCall::~TKitCall() {
  if (--depth == 0) kit.unlock();
}

std::uint64_t KitCallsBegun() {
  return begun.load(std::memory_order_relaxed);
}

std::unique_lock<std::mutex> TryHoldKit() {
  return std::unique_lock<std::mutex>(kit, std::try_to_lock);
}
