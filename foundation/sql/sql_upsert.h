// SqlUpsert: how SqlConnection::upsert resolves a conflict — `INSERT … ON CONFLICT (target) DO UPDATE SET`
// of the columns the companion supplies (absent ones keep their stored values, explicit NULLs are written),
// optionally only where `where` holds for the existing row. `excluded."col"` names the offered value.
//
//   c.upsert(db.appKv(), companion);                                    // conflict on the primary key
//   c.upsert(db.mediaCacheObjects(), companion, {.target = {u"cache_key"_s}});
//   c.upsert(db.appTasks(), companion, {.where = u"\"tasks\".\"synced_at_ms\" = 0"_s});
//
// A plain value type.
#pragma once

#include "foundation/sql/sql_expr.h"

#include <QtCore/QStringList>

namespace halvoren::foundation {

struct SqlUpsert {
  QStringList target;  // conflict columns; empty means the primary key
  SqlExpr where;       // guard on the existing row; empty means always update
};

}  // namespace halvoren::foundation
