// The processor time of the calling thread, in milliseconds: what the stall figures of the benchmarks count,
// since a loaded machine does not inflate it the way it does the wall time of a turn (a thread waiting for a
// core is not working).
//
//   const double started = halvoren::bench::threadCpuMs();
//   QCoreApplication::processEvents();
//   stallMs = std::max(stallMs, halvoren::bench::threadCpuMs() - started);
//
// processCpuMs is the same for the whole process (every thread, the workers too): what a busy screen costs.
#pragma once

#include <ctime>

namespace halvoren::bench {

inline double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double processCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace halvoren::bench
