// SchemaEntity: one entry of the declared schema — a table or an index — as creation and repair walk them.
//
//   for (const SchemaEntity& e : AppDatabase::declaredSchemaEntities()) c.execute(e.createSql());
//
// Refers to static definitions; a plain value, safe to use from any thread.
#pragma once

#include "foundation/sql/sql_index_def.h"
#include "foundation/sql/sql_table_def.h"

#include <QtCore/QString>

namespace halvoren {

struct SchemaEntity {
  enum class Kind { table, index };

  static SchemaEntity table(const foundation::SqlTableDef& def) { return {Kind::table, &def, nullptr}; }
  static SchemaEntity index(const foundation::SqlIndexDef& def) { return {Kind::index, nullptr, &def}; }

  const QString& name() const { return kind == Kind::table ? tableDef->name() : indexDef->name; }
  QString createSql() const { return kind == Kind::table ? tableDef->createSql() : indexDef->createSql; }

  Kind kind;
  const foundation::SqlTableDef* tableDef;
  const foundation::SqlIndexDef* indexDef;
};

}  // namespace halvoren
