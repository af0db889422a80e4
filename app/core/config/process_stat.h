// ProcessStat: what a process's stat file in a /proc says of it that the client's rules read: its state, its
// parent and when it started. A process is known by its id and its start time together, never by its id
// alone: an id is given again to a new process once the last one ended.
//
//   if (auto stat = processStatIn("/proc/4242")) { … stat->startTime … }   // none when there is no such one
//
// The fields are read past the process's name in parentheses, which may hold anything (spaces, ")").
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

struct ProcessStat {
  char state = 0;                    // 'R', 'S', … 'Z' for one that ended and was not reaped yet
  qint64 parent = 0;                 // 0 when it has none in this /proc
  std::optional<quint64> startTime;  // clock ticks after the machine's boot; none in a stat cut short

  bool runs() const { return state != 'Z' && state != 'X'; }
  bool operator==(const ProcessStat&) const = default;
};

// The stat of the process whose folder in a /proc is `folder` ("/proc/4242", "/proc/self"); none when it is
// not there or does not read as one.
std::optional<ProcessStat> processStatIn(const QByteArray& folder);
// The same, read from a stat file's text.
std::optional<ProcessStat> processStatOf(QByteArrayView text);

}  // namespace halvoren
