#include "foundation/sql/sql_list_param.h"

#include "foundation/json/json.h"

namespace halvoren::foundation {
namespace {

template <typename List>
SqlExpr listCondition(const QString& column, const List& values, bool negate) {
  if (values.isEmpty()) return SqlExpr(negate ? QStringLiteral("1") : QStringLiteral("0"));
  return SqlExpr(column + (negate ? QStringLiteral(" NOT IN") : QStringLiteral(" IN")) +
                     QStringLiteral(" (SELECT value FROM json_each(?))"),
                 {listParam(values)});
}

}  // namespace

SqlValue listParam(const QStringList& values) {
  Json array = Json::array();
  for (const QString& value : values) array.push_back(value.toStdString());
  return SqlValue(QString::fromUtf8(dumpJson(array)));
}

SqlValue listParam(const QList<qint64>& values) {
  Json array = Json::array();
  for (qint64 value : values) array.push_back(value);
  return SqlValue(QString::fromUtf8(dumpJson(array)));
}

SqlExpr inList(const QString& column, const QStringList& values) {
  return listCondition(column, values, false);
}
SqlExpr inList(const QString& column, const QList<qint64>& values) {
  return listCondition(column, values, false);
}
SqlExpr notInList(const QString& column, const QStringList& values) {
  return listCondition(column, values, true);
}
SqlExpr notInList(const QString& column, const QList<qint64>& values) {
  return listCondition(column, values, true);
}

}  // namespace halvoren::foundation
