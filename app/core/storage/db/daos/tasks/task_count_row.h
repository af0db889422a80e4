// TaskCountRow: the few columns of one live task that the task counters need (status, due time, three role
// flags), read without the payload by TasksDao::watchCountRows.
//
//   for (const TaskCountRow& r : rows) if (r.status != u"DONE"_s && r.roleDo) ++mine;
//
// A plain value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskCountRow {
  QString status;
  std::optional<qint64> dueAtMs;
  bool roleDo = false;
  bool roleDelegated = false;
  bool roleHelp = false;

  bool operator==(const TaskCountRow&) const = default;
};

}  // namespace halvoren
