// SqlColumnMap: SQL column names mapped to the values to bind, in declaration order — what a row or a
// companion writes.
//
//   auto map = companion.columnMap();
//   map.contains(u"updated_at"_s);   // false when the companion left updatedAt absent
//
// A plain value type; equality compares names, values and order.
#pragma once

#include "foundation/sql/sql_value.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <utility>

namespace halvoren::foundation {

class SqlColumnMap {
 public:
  void append(QString column, SqlValue value) { entries_.append({std::move(column), std::move(value)}); }

  int size() const { return static_cast<int>(entries_.size()); }
  bool isEmpty() const { return entries_.isEmpty(); }
  bool contains(const QString& column) const;
  // The value bound for `column`; NULL when the column is not in the map.
  SqlValue value(const QString& column) const;
  QStringList columns() const;
  const QList<std::pair<QString, SqlValue>>& entries() const { return entries_; }

  bool operator==(const SqlColumnMap&) const = default;

 private:
  QList<std::pair<QString, SqlValue>> entries_;
};

size_t qHash(const SqlColumnMap& map, size_t seed = 0);

}  // namespace halvoren::foundation
