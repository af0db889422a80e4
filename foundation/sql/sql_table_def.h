// SqlTableDef: the declaration of one table — its SQL name, its columns in declaration order and its
// primary key. Creation, schema repair, migrations, row readers and the integrity check all read it, so a
// column is declared in one place only.
//
//   static const SqlTableDef def{u"app_kv"_s, {keyColumn, valueColumn, updatedAtColumn}, {u"key"_s}};
//   c.execute(def.createSql());   // CREATE TABLE IF NOT EXISTS "app_kv" (...)
//
// Immutable once built; safe to read from any thread.
#pragma once

#include "foundation/sql/sql_column_def.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace halvoren::foundation {

class SqlTableDef {
 public:
  SqlTableDef(QString name, QList<SqlColumnDef> columns, QStringList primaryKey);

  const QString& name() const { return name_; }
  const QList<SqlColumnDef>& columns() const { return columns_; }
  // Key column names, in key order.
  const QStringList& primaryKey() const { return primaryKey_; }
  // Position of a column by SQL name, or -1.
  int indexOf(const QString& column) const;

  // The key is one INTEGER column: SQLite's row id, assigned when an insert leaves it out.
  bool hasRowIdKey() const;
  // Not nullable, no default, not auto-increment and not the row-id key.
  bool isRequiredOnInsert(int column) const;

  // CREATE TABLE IF NOT EXISTS with every column, and the PRIMARY KEY clause unless a column auto-increments.
  QString createSql() const;

 private:
  QString name_;
  QList<SqlColumnDef> columns_;
  QStringList primaryKey_;
};

}  // namespace halvoren::foundation
