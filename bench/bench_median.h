// The median of a run of timings, which is what the benchmarks report of several measurements: one slow
// measurement (a start that lost the processor, a paint behind a page fault) moves a mean but not the median.
//
//   const double stepNs = halvoren::bench::median(stepsNs);
//
// Of an even count, the upper of the middle two; 0 for no timings. Any thread.
#pragma once

#include <algorithm>
#include <vector>

namespace halvoren::bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace halvoren::bench
