// The process's memory as a benchmark measures what a run adds to it: the resident memory and its peak (from
// /proc/self/status) and the heap the allocator has handed out and not had back (glibc's mallinfo2).
//
//   const double before = halvoren::bench::residentMb();
//   halvoren::bench::resetPeakResident();  …  halvoren::bench::peakResidentMb() - before
//   const double heap = halvoren::bench::heapInUseMb();
//
// Any thread; residentMb is 0 where /proc/self/status cannot be read, heapInUseMb 0 without glibc.
#pragma once

#include <QtCore/QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace halvoren::bench {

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

// The heap in use in MB, every arena's and the blocks mapped on their own: unlike the resident memory, it
// falls when memory is freed, so that a leak shows as a climb and not as pages the allocator keeps.
inline double heapInUseMb() {
#if defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

}  // namespace halvoren::bench
