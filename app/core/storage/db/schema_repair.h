// SchemaRepair: the repair at every open — creates each declared table and index the file lacks, and reports
// what it did.
//
// Presence is judged by name alone (an index by name and table); nothing existing is altered, dropped or
// compared, and no column is added. A declared index whose name is taken by an index on another table is not
// created: its name goes to the report's taken list. Problems are printed ("Schema reconciliation …") and
// never raised, so the open goes on.
//
//   SchemaRepair::run(c, report);
//   SchemaRepair::tableExists(c, AppTasks::definition());
//
// Runs on the database worker inside the open; prints through the connection.
#pragma once

#include "app/core/storage/db/schema_report.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_table_def.h"

namespace halvoren {

class SchemaRepair {
 public:
  static void run(foundation::SqlConnection& c, SchemaReport& report);

  // PRAGMA table_info returns at least one row.
  static bool tableExists(foundation::SqlConnection& c, const foundation::SqlTableDef& table);
  // True when the table has the column (by exact name), and also when the table is missing: a missing table
  // is created whole by the repair, so nothing is to be added to it.
  static bool columnExists(foundation::SqlConnection& c, const foundation::SqlTableDef& table,
                           const foundation::SqlColumnDef& column);
};

}  // namespace halvoren
