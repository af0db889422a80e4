// SearchScope: the kinds of things global search finds, in their fixed order, with their stable names,
// labels, icons and the type words the server's global search understands.
//
//   for (SearchScope s : allSearchScopes()) plates.append({searchScopeLabel(s, texts), searchScopeIcon(s)});
//   searchScopeName(SearchScope::smallGroups);         // "smallGroups" (stored and used in control keys)
//   searchScopeFromName(u"groups"_s);                  // none: not a scope name
//
// `everywhere` stands for all scopes at once and is never the scope of a hit. Pure functions; any thread
// (the label needs the catalogue, which lives for the whole process).
#pragma once

#include "app/l10n/search_strings.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SearchScope {
  everywhere,
  chats,
  contacts,
  messages,
  people,
  smallGroups,
  ministries,
  songs,
  tasks,
  channels,
  events,
  forms,
  ideas,
  files,
  links,
};

inline constexpr int kSearchScopeCount = 15;

// The 15 scopes in table order; the position is the scope's index.
const QList<SearchScope>& allSearchScopes();
int searchScopeIndex(SearchScope scope);

QString searchScopeName(SearchScope scope);
std::optional<SearchScope> searchScopeFromName(const QString& name);
// "SearchScope." + name.
QString searchScopeDebugName(SearchScope scope);

QString searchScopeLabel(SearchScope scope, const SearchStrings& texts);
// The icon font glyph (regular face) of the scope.
char32_t searchScopeIcon(SearchScope scope);
// The type word of the server's global search, or none for scopes it is never asked about.
std::optional<QString> globalSearchType(SearchScope scope);

inline size_t qHash(SearchScope scope, size_t seed = 0) { return ::qHash(static_cast<int>(scope), seed); }

}  // namespace halvoren
