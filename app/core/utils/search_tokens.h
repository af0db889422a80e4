// How global search reads a query: the search fold, the tokens, token containment and the query's shape.
//
//   searchQueryTokens(u"  Ёлка  ПАЛКА "_s);                 // {"елка", "палка"}
//   containsAllSearchTokens(u"Ёжик"_s, {u"еж"_s});           // true
//   detectSearchQueryShape(u"+7 (999) 123-45-67"_s);        // SearchQueryShape::phone
//
// The data access objects take searchQueryTokens through searchQueryTokensProvider (start-up overrides that
// provider with this function). Pure functions without state; safe on any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

enum class SearchQueryShape { text, phone, username };

// "SearchQueryShape." + the value's name.
QString searchQueryShapeDebugName(SearchQueryShape shape);

// The text lower-cased, with every "ё" replaced by "е".
QString searchFold(const QString& text);

// At most the first 3 whitespace-separated words of the trimmed, folded query; empty for a blank query.
QStringList searchQueryTokens(const QString& query);

// True when the folded text holds every token as a substring; false for an absent or empty text or no tokens.
bool containsAllSearchTokens(const std::optional<QString>& text, const QStringList& tokens);

SearchQueryShape detectSearchQueryShape(const QString& query);

}  // namespace halvoren
