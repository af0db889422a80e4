// TaskStatuses: the two status rules every task screen shares: which status ends a task, and when a task is
// overdue.
//
//   TaskStatuses::isTerminal(u"DONE"_s);                          // true
//   TaskStatuses::isOverdue(task.dueAt, clockNow, task.status);   // due strictly before now, not done
//
// Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskStatuses {
 public:
  static inline const QString done = QStringLiteral("DONE");

  static bool isTerminal(const QString& status) { return status == done; }
  // A due moment equal to `now` is not overdue yet.
  static bool isOverdue(const std::optional<foundation::DateTime>& dueAt, const foundation::DateTime& now,
                        const QString& status) {
    return dueAt && !isTerminal(status) && dueAt->isBefore(now);
  }
};

}  // namespace halvoren
