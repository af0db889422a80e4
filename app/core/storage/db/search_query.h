// The text search conditions of local search: `text_contains` over column expressions, with every token a
// bound parameter.
//
//   searchContains(u"\"title\""_s, u"анна"_s)
//       // text_contains(COALESCE("title", ''), ?)
//   searchContainsAllTokens({u"first_name"_s, u"last_name"_s}, {u"ан"_s, u"пет"_s})
//       // ((a1 OR b1) AND (a2 OR b2)): every token in at least one column
//
// Column expressions are code (never user text). Both lists must hold at least one element; an empty one
// throws foundation::StateError — callers return an empty result for a query without tokens. Pure functions.
#pragma once

#include "foundation/sql/sql_expr.h"

#include <QtCore/QStringList>

namespace halvoren {

foundation::SqlExpr searchContains(const QString& column, const QString& token);
foundation::SqlExpr searchContainsAny(const QStringList& columns, const QString& token);
foundation::SqlExpr searchContainsAllTokens(const QStringList& columns, const QStringList& tokens);

}  // namespace halvoren
