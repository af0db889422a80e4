// SqlTable: what a table descriptor knows that does not depend on its row type — SQL name, optional alias,
// columns and primary key. Generated descriptors (AppKv, AppTasks, …) derive from SqlTableOf, which adds the
// typed row reader and integrity check.
//
//   table.sqlName();         // "app_kv"
//   table.effectiveName();   // the alias when one is set ("excluded"), else the SQL name
//
// Immutable once constructed; safe to use from any thread (closures on the database worker use descriptors).
#pragma once

#include "foundation/sql/sql_column.h"
#include "foundation/sql/sql_table_def.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren::foundation {

class SqlTable {
 public:
  SqlTable(const SqlTableDef& def, std::optional<QString> alias);
  virtual ~SqlTable() = default;

  const SqlTableDef& def() const { return *def_; }
  const QString& sqlName() const { return def_->name(); }
  const std::optional<QString>& alias() const { return alias_; }
  const QString& effectiveName() const { return alias_ ? *alias_ : def_->name(); }
  const QList<SqlColumn>& columns() const { return columns_; }
  const SqlColumn& column(int i) const { return columns_[i]; }
  QList<SqlColumn> primaryKey() const;

 private:
  const SqlTableDef* def_;
  std::optional<QString> alias_;
  QList<SqlColumn> columns_;
};

}  // namespace halvoren::foundation
