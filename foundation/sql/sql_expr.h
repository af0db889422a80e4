// SqlExpr: a fragment of SQL text with the values bound to its "?" placeholders, in order.
//
// Every value reaches SQLite as a bound parameter; nothing a user typed is ever spliced into the text.
// `&&` and `||` join conditions with parentheses around the result; likeContains builds a LIKE test whose
// pattern escapes %, _ and the escape character itself.
//
//   SqlExpr where = SqlExpr(u"workspace_id = ?"_s, {ws}) && likeContains(u"title"_s, query);
//   c.selectRows(db.appTasks(), where);
//
// A plain value type.
#pragma once

#include "foundation/sql/sql_value.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren::foundation {

struct SqlExpr {
  SqlExpr() = default;
  SqlExpr(QString text, QList<SqlValue> params = {})
      : sql(std::move(text)), params(std::move(params)) {}  // NOLINT

  bool isEmpty() const { return sql.isEmpty(); }

  QString sql;
  QList<SqlValue> params;
};

// "(a AND b)" / "(a OR b)"; an empty side gives the other unchanged.
SqlExpr operator&&(const SqlExpr& a, const SqlExpr& b);
SqlExpr operator||(const SqlExpr& a, const SqlExpr& b);

// `text` with every %, _ and `escape` preceded by `escape`, for use inside a LIKE pattern.
QString escapeLike(const QString& text, QChar escape = QLatin1Char('\\'));
// `column LIKE ? ESCAPE '\'` bound to "%text%": true when `text` occurs literally (ASCII case ignored, as
// LIKE does).
SqlExpr likeContains(const QString& column, const QString& text);
// `column LIKE ? ESCAPE '\'` bound to "text%".
SqlExpr likeStartsWith(const QString& column, const QString& text);

}  // namespace halvoren::foundation
