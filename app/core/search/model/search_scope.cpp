#include "app/core/search/model/search_scope.h"

#include "app/l10n/search_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct ScopeRow {
  SearchScope scope;
  const char16_t* name;
  char32_t icon;
  const char16_t* globalType;  // nullptr: never asked of the server's global search
};

constexpr ScopeRow kRows[kSearchScopeCount] = {
    {SearchScope::everywhere, u"everywhere", 0xE468, nullptr},
    {SearchScope::chats, u"chats", 0xE17E, nullptr},
    {SearchScope::contacts, u"contacts", 0xE4D6, nullptr},
    {SearchScope::messages, u"messages", 0xE16E, nullptr},
    {SearchScope::people, u"people", 0xE6F8, nullptr},
    {SearchScope::smallGroups, u"smallGroups", 0xE68E, u"groups"},
    {SearchScope::ministries, u"ministries", 0xE46A, u"ministries"},
    {SearchScope::songs, u"songs", 0xE340, u"songs"},
    {SearchScope::tasks, u"tasks", 0xEADC, nullptr},
    {SearchScope::channels, u"channels", 0xE324, nullptr},
    {SearchScope::events, u"events", 0xE490, u"events"},
    {SearchScope::forms, u"forms", 0xE198, u"forms"},
    {SearchScope::ideas, u"ideas", 0xE2DC, u"ideas"},
    {SearchScope::files, u"files", 0xE39A, nullptr},
    {SearchScope::links, u"links", 0xE2E2, nullptr},
};

const ScopeRow& rowOf(SearchScope scope) { return kRows[static_cast<int>(scope)]; }

}  // namespace

const QList<SearchScope>& allSearchScopes() {
  static const QList<SearchScope> scopes = [] {
    QList<SearchScope> all;
    for (const ScopeRow& row : kRows) all.append(row.scope);
    return all;
  }();
  return scopes;
}

int searchScopeIndex(SearchScope scope) { return static_cast<int>(scope); }

QString searchScopeName(SearchScope scope) { return QString::fromUtf16(rowOf(scope).name); }

std::optional<SearchScope> searchScopeFromName(const QString& name) {
  for (const ScopeRow& row : kRows) {
    if (name == QStringView(row.name)) return row.scope;
  }
  return std::nullopt;
}

QString searchScopeDebugName(SearchScope scope) { return u"SearchScope."_s + searchScopeName(scope); }

QString searchScopeLabel(SearchScope scope, const SearchStrings& texts) {
  switch (scope) {
    case SearchScope::everywhere:
      return texts.searchScopeEverywhere();
    case SearchScope::chats:
      return texts.searchScopeChats();
    case SearchScope::contacts:
      return texts.searchScopeContacts();
    case SearchScope::messages:
      return texts.searchScopeMessages();
    case SearchScope::people:
      return texts.searchScopePeople();
    case SearchScope::smallGroups:
      return texts.searchScopeSmallGroups();
    case SearchScope::ministries:
      return texts.searchScopeMinistries();
    case SearchScope::songs:
      return texts.searchScopeSongs();
    case SearchScope::tasks:
      return texts.searchScopeTasks();
    case SearchScope::channels:
      return texts.searchScopeChannels();
    case SearchScope::events:
      return texts.searchScopeEvents();
    case SearchScope::forms:
      return texts.searchScopeForms();
    case SearchScope::ideas:
      return texts.searchScopeIdeas();
    case SearchScope::files:
      return texts.searchScopeFiles();
    case SearchScope::links:
      return texts.searchScopeLinks();
  }
  return {};
}

char32_t searchScopeIcon(SearchScope scope) { return rowOf(scope).icon; }

std::optional<QString> globalSearchType(SearchScope scope) {
  const char16_t* word = rowOf(scope).globalType;
  if (word == nullptr) return std::nullopt;
  return QString::fromUtf16(word);
}

}  // namespace halvoren
