// Repeated timings of one thing and how they are printed: the median and the tail.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

class TSamples {
 public:
  void Add(double value) { values_.push_back(value); }
  std::size_t Count() const { return values_.size(); }
  const std::vector<double>& Values() const { return values_; }
  // The nearest-rank percentile, 0 < p <= 100; 0 without samples.
  double Percentile(double p) const {
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  }
  double Median() const { return Percentile(50); }

 private:
  std::vector<double> values_;
};

// "NAME  median M UNIT  p99 P UNIT  max X UNIT  (N WHAT)", one line.
inline void PrintSamples(const char* name, const TSamples& samples, const char* unit,
                         const char* what) {
  std::printf("%-40s median %8.3f %s   p99 %8.3f %s   max %8.3f %s   (%zu %s)\n", name,
              samples.Median(), unit, samples.Percentile(99), unit, samples.Percentile(100), unit,
              samples.Count(), what);
  std::fflush(stdout);
}
