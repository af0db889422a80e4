#include "foundation/sql/sql_row.h"

namespace halvoren::foundation {

std::shared_ptr<const SqlRow::Columns> SqlRow::makeColumns(QStringList names) {
  auto columns = std::make_shared<Columns>();
  for (int i = 0; i < names.size(); ++i) columns->positions.insert(names[i], i);
  columns->names = std::move(names);
  return columns;
}

SqlRow SqlRow::of(const QList<std::pair<QString, SqlValue>>& entries) {
  QStringList names;
  QList<SqlValue> values;
  for (const auto& [name, value] : entries) {
    names.append(name);
    values.append(value);
  }
  return SqlRow(makeColumns(std::move(names)), std::move(values));
}

const SqlValue* SqlRow::value(const QString& name) const {
  if (!columns_) return nullptr;
  const auto it = columns_->positions.constFind(name);
  return it == columns_->positions.constEnd() ? nullptr : &values_[*it];
}

}  // namespace halvoren::foundation
