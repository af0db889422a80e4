#include "foundation/sql/sql_table_def.h"

#include <algorithm>

namespace halvoren::foundation {

SqlTableDef::SqlTableDef(QString name, QList<SqlColumnDef> columns, QStringList primaryKey)
    : name_(std::move(name)), columns_(std::move(columns)), primaryKey_(std::move(primaryKey)) {}

int SqlTableDef::indexOf(const QString& column) const {
  for (int i = 0; i < columns_.size(); ++i) {
    if (columns_[i].name == column) return i;
  }
  return -1;
}

bool SqlTableDef::hasRowIdKey() const {
  if (primaryKey_.size() != 1) return false;
  const int i = indexOf(primaryKey_.first());
  return i >= 0 && columns_[i].type == SqlType::integer;
}

bool SqlTableDef::isRequiredOnInsert(int column) const {
  const SqlColumnDef& c = columns_[column];
  if (c.nullable || c.defaultLiteral || c.autoIncrement) return false;
  return !(hasRowIdKey() && primaryKey_.first() == c.name);
}

QString SqlTableDef::createSql() const {
  QString sql = QLatin1String("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(name_) + QLatin1String(" (");
  for (int i = 0; i < columns_.size(); ++i) {
    if (i) sql += QLatin1String(", ");
    sql += columns_[i].definitionSql();
  }
  const bool autoIncrements =
      std::any_of(columns_.begin(), columns_.end(), [](const auto& c) { return c.autoIncrement; });
  if (!autoIncrements && !primaryKey_.isEmpty()) {
    sql += QLatin1String(", PRIMARY KEY (");
    for (int i = 0; i < primaryKey_.size(); ++i) {
      if (i) sql += QLatin1String(", ");
      sql += quoteIdentifier(primaryKey_[i]);
    }
    sql += QLatin1Char(')');
  }
  sql += QLatin1String(");");
  return sql;
}

}  // namespace halvoren::foundation
