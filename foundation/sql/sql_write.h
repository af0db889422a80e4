// SqlWrite: the columns one write binds — which columns are present (a bit per declared column) and their
// values in declaration order. Tables build it from a companion after the integrity check; the connection
// turns it into a cached INSERT or UPDATE statement.
//
// A plain value type, built and used on the database worker.
#pragma once

#include "foundation/sql/sql_value.h"

#include <QtCore/QVarLengthArray>

namespace halvoren::foundation {

struct SqlWrite {
  quint64 mask = 0;                      // bit i: column i is present
  QVarLengthArray<SqlValue, 24> values;  // present columns only, in declaration order
};

}  // namespace halvoren::foundation
