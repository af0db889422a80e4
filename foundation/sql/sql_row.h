// SqlRow: one result row, its values reachable by position or by column name.
//
// The rows of one result share their column names. Joined results name columns "prefix.column" (with
// `SELECT t.key AS "t.key"`), which is what table readers look up when given a prefix.
//
//   for (const SqlRow& row : c.select(u"SELECT key, value FROM app_kv"_s)) {
//     QString key = row.value(u"key"_s)->toText();
//   }
//
// A value type; built on the worker and handed to the UI thread by copy.
#pragma once

#include "foundation/sql/sql_value.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

namespace halvoren::foundation {

class SqlRow {
 public:
  struct Columns {
    QStringList names;
    QHash<QString, int> positions;
  };

  SqlRow() = default;
  SqlRow(std::shared_ptr<const Columns> columns, QList<SqlValue> values)
      : columns_(std::move(columns)), values_(std::move(values)) {}
  // A row built by hand (tests, computed results).
  static SqlRow of(const QList<std::pair<QString, SqlValue>>& entries);
  static std::shared_ptr<const Columns> makeColumns(QStringList names);

  int size() const { return static_cast<int>(values_.size()); }
  const SqlValue& at(int i) const { return values_[i]; }
  QString columnName(int i) const { return columns_->names[i]; }
  // The value of a column by name; null when the result has no such column.
  const SqlValue* value(const QString& name) const;

 private:
  std::shared_ptr<const Columns> columns_;
  QList<SqlValue> values_;
};

}  // namespace halvoren::foundation
