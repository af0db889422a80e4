#include "foundation/sql/sql_table.h"

namespace halvoren::foundation {

SqlTable::SqlTable(const SqlTableDef& def, std::optional<QString> alias)
    : def_(&def), alias_(std::move(alias)) {
  const QString table = effectiveName();
  for (const SqlColumnDef& column : def.columns()) columns_.append(SqlColumn(column, table));
}

QList<SqlColumn> SqlTable::primaryKey() const {
  QList<SqlColumn> key;
  for (const QString& name : def_->primaryKey()) key.append(columns_[def_->indexOf(name)]);
  return key;
}

}  // namespace halvoren::foundation
