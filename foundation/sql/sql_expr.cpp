#include "foundation/sql/sql_expr.h"

namespace halvoren::foundation {

namespace {
SqlExpr join(const SqlExpr& a, const SqlExpr& b, QLatin1String op) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  SqlExpr out(QLatin1Char('(') + a.sql + op + b.sql + QLatin1Char(')'), a.params);
  out.params.append(b.params);
  return out;
}

SqlExpr like(const QString& column, const QString& pattern) {
  return SqlExpr(column + QLatin1String(" LIKE ? ESCAPE '\\'"), {SqlValue(pattern)});
}
}  // namespace

SqlExpr operator&&(const SqlExpr& a, const SqlExpr& b) { return join(a, b, QLatin1String(" AND ")); }
SqlExpr operator||(const SqlExpr& a, const SqlExpr& b) { return join(a, b, QLatin1String(" OR ")); }

QString escapeLike(const QString& text, QChar escape) {
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar ch : text) {
    if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == escape) out += escape;
    out += ch;
  }
  return out;
}

SqlExpr likeContains(const QString& column, const QString& text) {
  return like(column, QLatin1Char('%') + escapeLike(text) + QLatin1Char('%'));
}

SqlExpr likeStartsWith(const QString& column, const QString& text) {
  return like(column, escapeLike(text) + QLatin1Char('%'));
}

}  // namespace halvoren::foundation
