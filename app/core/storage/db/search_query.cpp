#include "app/core/storage/db/search_query.h"

#include "foundation/async/error.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlExpr;

foundation::SqlExpr searchContains(const QString& column, const QString& token) {
  return SqlExpr(u"text_contains(COALESCE("_s + column + u", ''), ?)"_s, {foundation::SqlValue(token)});
}

foundation::SqlExpr searchContainsAny(const QStringList& columns, const QString& token) {
  if (columns.isEmpty()) throw foundation::StateError(u"searchContainsAny needs at least one column"_s);
  SqlExpr any = searchContains(columns.first(), token);
  for (qsizetype i = 1; i < columns.size(); ++i) any = any || searchContains(columns[i], token);
  return any;
}

foundation::SqlExpr searchContainsAllTokens(const QStringList& columns, const QStringList& tokens) {
  if (tokens.isEmpty()) throw foundation::StateError(u"searchContainsAllTokens needs at least one token"_s);
  SqlExpr all = searchContainsAny(columns, tokens.first());
  for (qsizetype i = 1; i < tokens.size(); ++i) all = all && searchContainsAny(columns, tokens[i]);
  return all;
}

}  // namespace halvoren
