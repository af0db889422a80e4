// What several benchmarks ask of their process: turning the event loop until a condition holds, and the
// resident memory, to measure what a run adds to it.
//
//   if (!halvoren::bench::runUntil([&] { return *done; })) state.SkipWithError("it never ended");
//   const double before = halvoren::bench::residentMb();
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

// The process's resident memory in MB.
inline double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  }
  return 0;
}

}  // namespace halvoren::bench
