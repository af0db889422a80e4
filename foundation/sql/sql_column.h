// SqlColumn: a column as a table descriptor hands it out — its declaration plus the name of the table it is
// reached through (the descriptor's effective name, so a column of the "excluded" alias says so).
//
//   const SqlColumn& c = db.appKv().updatedAt();
//   c.sql();         // "app_kv"."updated_at"
//
// Immutable; safe to read from any thread.
#pragma once

#include "foundation/sql/sql_column_def.h"

namespace halvoren::foundation {

class SqlColumn {
 public:
  SqlColumn(const SqlColumnDef& def, QString table) : def_(&def), table_(std::move(table)) {}

  const QString& name() const { return def_->name; }
  const QString& table() const { return table_; }
  const SqlColumnDef& def() const { return *def_; }
  // The qualified, quoted expression: "table"."column".
  QString sql() const { return quoteIdentifier(table_) + QLatin1Char('.') + quoteIdentifier(def_->name); }

 private:
  const SqlColumnDef* def_;
  QString table_;
};

}  // namespace halvoren::foundation
