// Keeping the processes a benchmark compares on the same few cores, named in
// MALORIX_BENCH_CORES as a list of cores and ranges ("2,3", "4-7"): what a process starts while
// its thread is pinned inherits the cores, and a process already running is pinned thread by
// thread. Unset, nothing is pinned.
#pragma once

#include <sched.h>
#include <sys/types.h>

#include <string>

class TCorePinning {
 public:
  TCorePinning();

  // "cores 2,3" or "no cores pinned".
  std::string Description() const;
  // Runs `start` with the calling thread on the cores, so that the processes it starts keep them.
  template <typename Start>
  auto Inherited(Start start) const {
    cpu_set_t before;
    const bool pinned = active_ && sched_getaffinity(0, sizeof before, &before) == 0 &&
                        sched_setaffinity(0, sizeof cores_, &cores_) == 0;
    auto result = start();
    if (pinned) sched_setaffinity(0, sizeof before, &before);
    return result;
  }
  // Every thread of a running process.
  void Pin(pid_t process) const;

 private:
  cpu_set_t cores_;
  bool active_ = false;
  std::string list_;
};
