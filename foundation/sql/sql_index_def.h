// SqlIndexDef: an index as the schema declares it — its name, its table and its whole creation statement.
//
//   SqlIndexDef{u"idx_task_ops_ws_task"_s, u"task_ops"_s,
//               u"CREATE INDEX IF NOT EXISTS idx_task_ops_ws_task ON task_ops (workspace_id, task_local_key,
//               created_at_ms)"_s}
//
// Immutable once built; safe to read from any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren::foundation {

struct SqlIndexDef {
  QString name;
  QString table;
  QString createSql;
};

}  // namespace halvoren::foundation
