// What several benchmarks ask of their process: turning the event loop until a condition holds, and the
// resident memory and its peak, to measure what a run adds to it.
//
//   if (!halvoren::bench::runUntil([&] { return *done; })) state.SkipWithError("it never ended");
//   const double before = halvoren::bench::residentMb();
//   halvoren::bench::resetPeakResident();  …  halvoren::bench::peakResidentMb() - before
//
// UI thread (runUntil turns its event loop); residentMb is 0 where /proc/self/status cannot be read.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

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

// A figure of /proc/self/status ("VmRSS", "VmHWM") in MB.
inline double statusMb(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = field + ':';
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(prefix))
      return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024;
  }
  return 0;
}

// The process's resident memory in MB.
inline double residentMb() { return statusMb("VmRSS"); }

// The most resident memory in MB since the process began or since resetPeakResident(), which is false where
// the kernel cannot reset it (then the peak is that of the whole process).
inline double peakResidentMb() { return statusMb("VmHWM"); }
inline bool resetPeakResident() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace halvoren::bench
