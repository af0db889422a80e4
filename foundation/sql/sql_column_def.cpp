#include "foundation/sql/sql_column_def.h"

namespace halvoren::foundation {

QString quoteIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteTextLiteral(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SqlColumnDef::constraintSql() const {
  if (autoIncrement) return QStringLiteral("PRIMARY KEY AUTOINCREMENT");
  if (unique) return QStringLiteral("UNIQUE");
  if (boolean) return QStringLiteral("CHECK (%1 IN (0, 1))").arg(quoteIdentifier(name));
  return {};
}

QString SqlColumnDef::definitionSql() const {
  QString sql = quoteIdentifier(name);
  sql += type == SqlType::text ? QLatin1String(" TEXT") : QLatin1String(" INTEGER");
  sql += nullable ? QLatin1String(" NULL") : QLatin1String(" NOT NULL");
  if (defaultLiteral) sql += QLatin1String(" DEFAULT ") + *defaultLiteral;
  if (const QString constraint = constraintSql(); !constraint.isEmpty()) sql += QLatin1Char(' ') + constraint;
  return sql;
}

}  // namespace halvoren::foundation
