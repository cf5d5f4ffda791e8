// Pinning processes to the cores MALORIX_BENCH_CORES names.
#include "CorePinning.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

// Turns the environment's list into a CPU set once, which Pin then applies to running processes.
// "2,4-6" sets cores 2, 4, 5 and 6; a malformed item, even an empty one between commas, ends the
// program with status 2.
TCorePinning::TCorePinning() {
  CPU_ZERO(&cores_);
  const char* list = std::getenv("MALORIX_BENCH_CORES");
  if (!list || !*list) return;
  std::istringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    int first = -1, last = -1;
    const int read = std::sscanf(item.c_str(), "%d-%d", &first, &last);
    if (read < 1 || first < 0 || (read == 2 && last < first)) {
      std::fprintf(stderr, "MALORIX_BENCH_CORES: not a core or range: %s\n", item.c_str());
      std::exit(2);
    }
    for (int core = first; core <= (read == 2 ? last : first); ++core) CPU_SET(core, &cores_);
  }
  active_ = true;
  list_ = list;
}

std::string TCorePinning::Description() const {
  return active_ ? "cores " + list_ : "no cores pinned";
}

// Linux keeps affinity per thread, hence the walk through the task directory; if that cannot be
// opened, the error code leaves the loop empty.
void TCorePinning::Pin(pid_t process) const {
  if (!active_ || process <= 0) return;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", error))
    sched_setaffinity(static_cast<pid_t>(std::stol(task.path().filename())), sizeof cores_,
                      &cores_);
}
