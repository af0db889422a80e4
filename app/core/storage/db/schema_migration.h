// SchemaMigration: creating a new database file and bringing an older one up to the current schema version.
//
// A new file (stored version 0) gets every declared entity in order, outside a transaction (a failure keeps
// what was made, and the next open, still at version 0, finishes the job). An older file runs the ladder:
// every step whose condition its stored version meets, in order; the caller wraps the ladder in one
// transaction so a failing step leaves the file as it was. Tables and columns always arrive in their current
// declaration.
//
//   SchemaMigration::createSchema(c);                                    // version 0
//   c.transaction([&] { SchemaMigration::upgradeSchema(c, from); });    // 0 < from < 26
//
// Runs on the database worker inside the open.
#pragma once

#include "app/core/storage/db/migration_step.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_index_def.h"
#include "foundation/sql/sql_table_def.h"

namespace halvoren {

class SchemaMigration {
 public:
  static const QList<MigrationStep>& ladder();

  static void createSchema(foundation::SqlConnection& c);
  static void upgradeSchema(foundation::SqlConnection& c, int from);

  // Declared tables and indexes by SQL name; throw for an unknown name.
  static const foundation::SqlTableDef& table(const QString& name);
  static const foundation::SqlIndexDef& index(const QString& name);
};

}  // namespace halvoren
