#include "app/core/search/model/search_results.h"
#include "app/core/utils/search_tokens.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

SearchHit hit(SearchScope scope, const QString& id, const QString& title = {}) {
  return SearchHit{scope, id, title.isEmpty() ? id : title, std::nullopt, std::nullopt, u"/x"_s, {}};
}

TEST(SearchTokensTest, FoldsTrimsSplitsAndKeepsThreeWords) {
  const struct {
    QString query;
    QStringList tokens;
  } cases[] = {
      {u"  Ёлка  ПАЛКА "_s, {u"елка"_s, u"палка"_s}},
      {u"   "_s, {}},
      {u""_s, {}},
      {u"one two three four"_s, {u"one"_s, u"two"_s, u"three"_s}},
      {u"a\tb\nc"_s, {u"a"_s, u"b"_s, u"c"_s}},
  };
  for (const auto& c : cases) EXPECT_EQ(searchQueryTokens(c.query), c.tokens) << c.query.toStdString();
}

TEST(SearchTokensTest, ContainmentNeedsTextTokensAndEveryToken) {
  EXPECT_TRUE(containsAllSearchTokens(u"Ёжик в тумане"_s, {u"еж"_s, u"тума"_s}));
  EXPECT_FALSE(containsAllSearchTokens(u"Ёжик"_s, {u"еж"_s, u"лиса"_s}));
  EXPECT_FALSE(containsAllSearchTokens(u""_s, {u"a"_s}));
  EXPECT_FALSE(containsAllSearchTokens(std::nullopt, {u"a"_s}));
  EXPECT_FALSE(containsAllSearchTokens(u"anything"_s, {}));
}

TEST(SearchTokensTest, DetectsQueryShapes) {
  const struct {
    QString query;
    SearchQueryShape shape;
  } cases[] = {
      {u"@team.lead"_s, SearchQueryShape::username},
      {u"  @a_b-c  "_s, SearchQueryShape::username},
      {u"@ team"_s, SearchQueryShape::text},
      {u"@"_s, SearchQueryShape::text},
      {u"+7 (999) 123-45-67"_s, SearchQueryShape::phone},
      {u"8 999 1234"_s, SearchQueryShape::phone},
      {u"8\u00A0999\u20131234"_s, SearchQueryShape::phone},
      {u"1234"_s, SearchQueryShape::text},
      {u"12-34"_s, SearchQueryShape::text},
      {u"+7 999 123 45 67 Ivan"_s, SearchQueryShape::text},
      {u""_s, SearchQueryShape::text},
  };
  for (const auto& c : cases) EXPECT_EQ(detectSearchQueryShape(c.query), c.shape) << c.query.toStdString();
}

TEST(SearchResultsTest, PhoneAndUsernameQueriesPutContactsAndPeopleFirst) {
  const QList<SearchResultGroup> groups = {
      {SearchScope::chats, {hit(SearchScope::chats, u"1"_s)}, false},
      {SearchScope::messages, {hit(SearchScope::messages, u"1:2"_s)}, false},
      {SearchScope::people, {hit(SearchScope::people, u"5"_s)}, false},
      {SearchScope::songs, {hit(SearchScope::songs, u"s"_s)}, false},
      {SearchScope::contacts, {hit(SearchScope::contacts, u"c"_s)}, false},
  };
  const auto scopesOf = [](const QList<SearchResultGroup>& list) {
    QList<SearchScope> scopes;
    for (const auto& g : list) scopes.append(g.scope);
    return scopes;
  };
  const QList<SearchScope> promoted = {SearchScope::contacts, SearchScope::people, SearchScope::chats,
                                       SearchScope::messages, SearchScope::songs};
  EXPECT_EQ(scopesOf(orderSearchGroups(groups, detectSearchQueryShape(u"+7 999 123-45-67"_s))), promoted);
  EXPECT_EQ(scopesOf(orderSearchGroups(groups, SearchQueryShape::username)), promoted);
  EXPECT_EQ(orderSearchGroups(groups, SearchQueryShape::text), groups);
  EXPECT_LT(compareSearchScopesForShape(SearchScope::people, SearchScope::chats, SearchQueryShape::phone), 0);
  EXPECT_GT(compareSearchScopesForShape(SearchScope::people, SearchScope::chats, SearchQueryShape::text), 0);
}

TEST(SearchResultsTest, MergeKeepsLocalHitsFirstDeduplicatedPerScope) {
  const QList<SearchResultGroup> local = {
      {SearchScope::songs, {hit(SearchScope::songs, u"x"_s)}, false},
      {SearchScope::chats,
       {hit(SearchScope::chats, u"1"_s, u"local one"_s), hit(SearchScope::chats, u"2"_s)},
       false},
  };
  const QList<SearchResultGroup> remote = {
      {SearchScope::chats,
       {hit(SearchScope::chats, u"2"_s), hit(SearchScope::chats, u"1"_s, u"remote one"_s),
        hit(SearchScope::chats, u"3"_s)},
       true},
      {SearchScope::messages, {hit(SearchScope::messages, u"1"_s)}, false},  // same id, other scope: kept
      {SearchScope::events, {}, true},                                       // nothing found: no group
  };
  const auto merged = mergeSearchResults(local, remote);
  ASSERT_EQ(merged.size(), 3);
  EXPECT_EQ(merged[0].scope, SearchScope::chats);
  ASSERT_EQ(merged[0].hits.size(), 3);
  EXPECT_EQ(merged[0].hits[0].title, u"local one"_s);
  EXPECT_EQ(merged[0].hits[1].id, u"2"_s);
  EXPECT_EQ(merged[0].hits[2].id, u"3"_s);
  EXPECT_TRUE(merged[0].hasMore);
  EXPECT_EQ(merged[1].scope, SearchScope::messages);
  EXPECT_EQ(merged[2].scope, SearchScope::songs);
  EXPECT_TRUE(mergeSearchResults({}, {}).isEmpty());
}

TEST(SearchModelTest, ScopesHaveStableNamesLabelsAndTypeWords) {
  ASSERT_EQ(allSearchScopes().size(), kSearchScopeCount);
  for (SearchScope scope : allSearchScopes()) EXPECT_EQ(searchScopeFromName(searchScopeName(scope)), scope);
  EXPECT_EQ(searchScopeName(SearchScope::smallGroups), u"smallGroups"_s);
  EXPECT_EQ(searchScopeFromName(u"groups"_s), std::nullopt);
  EXPECT_EQ(globalSearchType(SearchScope::smallGroups), u"groups"_s);
  EXPECT_EQ(globalSearchType(SearchScope::chats), std::nullopt);
  EXPECT_EQ(searchScopeLabel(SearchScope::smallGroups, lookupAppLocalizations(u"ru"_s)), u"Малые группы"_s);
  EXPECT_EQ(searchScopeLabel(SearchScope::events, lookupAppLocalizations(u"en"_s)), u"Events"_s);
  EXPECT_EQ(hit(SearchScope::chats, u"1"_s, u"a"_s), hit(SearchScope::chats, u"1"_s, u"b"_s));
  EXPECT_EQ(hit(SearchScope::chats, u"1"_s).debugText(), u"SearchHit(chats#1, title: 1, route: /x)"_s);
}

}  // namespace
}  // namespace halvoren
