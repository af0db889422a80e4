// A list of values as ONE bound parameter — a JSON array that the statement reads back with json_each — so
// that an IN list of any length stays within SQLite's limit on bound values.
//
//   c.deleteWhere(table, inList(u"local_key"_s, keys));   // local_key IN (SELECT value FROM json_each(?))
//   c.deleteWhere(table, notInList(u"id"_s, keptIds));
//   SqlExpr(u"slug IN (SELECT value FROM json_each(?))"_s, {listParam(slugs)});
//
// An empty list gives a condition that holds for no row (inList) or for every row (notInList). Pure
// functions.
#pragma once

#include "foundation/sql/sql_expr.h"
#include "foundation/sql/sql_value.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace halvoren::foundation {

SqlValue listParam(const QStringList& values);
SqlValue listParam(const QList<qint64>& values);

SqlExpr inList(const QString& column, const QStringList& values);
SqlExpr inList(const QString& column, const QList<qint64>& values);
SqlExpr notInList(const QString& column, const QStringList& values);
SqlExpr notInList(const QString& column, const QList<qint64>& values);

}  // namespace halvoren::foundation
