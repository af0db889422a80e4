// What several benchmarks ask of their process: turning the event loop until a condition holds, and the
// resident memory and its peak (bench/process_memory.h), to measure what a run adds to it.
//
//   if (!halvoren::bench::runUntil([&] { return *done; })) state.SkipWithError("it never ended");
//   const double before = halvoren::bench::residentMb();
//   halvoren::bench::resetPeakResident();  …  halvoren::bench::peakResidentMb() - before
//
// UI thread (runUntil turns its event loop); residentMb is 0 where /proc/self/status cannot be read.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include "bench/process_memory.h"

#include <functional>

namespace halvoren::bench {

// Runs the event loop until `done` holds (checked on every turn) or `limitMs` have passed; false then.
inline bool runUntil(const std::function<bool()>& done, int limitMs = 30'000) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace halvoren::bench
