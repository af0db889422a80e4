// The server search of the songs list on a scripted server and the fake clock: typing is debounced into one
// request, an older reply is dropped, a blank query cancels, a long query is cut, several selected themes move
// non-matching hits beyond the filters, and show-all drops the filters; and the dispatch to the list's source.
#include "app/features/songs/application/songs_search_controller.h"
#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_inputs.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What the list would give the searches; the tests change it.
class SearchInputs
    : public foundation::StateNotifier<std::pair<SongsSearchFilters, std::optional<SongsSearchListData>>> {
 public:
  SearchInputs()
      : StateNotifier({SongsSearchFilters{}, SongsSearchListData{.source = SongsSourceKind::online}}) {}
  void setFilters(SongsSearchFilters f) { setState({f, state().second}); }
  void setData(std::optional<SongsSearchListData> d) { setState({state().first, d}); }
};
const foundation::NotifierProvider<SearchInputs> searchInputsProvider =
    foundation::NotifierProvider<SearchInputs>::keepAlive(u"searchInputsProvider"_s);

Json hitJson(const QString& slug, const QStringList& themes) {
  Json t = Json::array();
  for (const QString& theme : themes) t.push_back(theme.toStdString());
  return {{"slug", slug.toStdString()}, {"title", slug.toStdString()},
          {"language", "en"},           {"themes", t},
          {"origin", "CATALOG"},        {"isFavorite", false},
          {"matchedIn", "TITLE"},       {"updatedAt", "2026-01-01T10:00:00Z"}};
}

class SongsSearchTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(&clock, [](auto*) {})),
        songsSearchFiltersProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(searchInputsProvider).first; }),
        songsSearchListDataProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(searchInputsProvider).second; }),
    });
    state = container->listen(songsSearchProvider, [](const auto&, const auto&) {});
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QUrlQuery q(r.url);
      queries.append(q);
      FakeReply reply =
          FakeReply::json(200, {{"success", true},
                                {"data", replyFor(q.queryItemValue(u"q"_s))},
                                {"error", nullptr},
                                {"meta", {{"requestId", "rq"}}},
                                {"pagination", {{"hasMore", false}, {"total", 1}}},
                                {"beyond", {{"total", 4}, {"items", Json::array({hitJson(u"far"_s, {})})}}}});
      if (q.queryItemValue(u"q"_s) == u"slow"_s) return std::move(reply).withResponseDelay(1s);
      return reply;
    });
  }

  Json replyFor(const QString& q) {
    if (q == u"themes"_s)
      return Json::array({hitJson(u"advent"_s, {u"Advent"_s}), hitJson(u"none"_s, {u"Easter"_s}),
                          hitJson(u"praise"_s, {u"Praise"_s})});
    return Json::array({hitJson(q.isEmpty() ? u"empty"_s : q, {})});
  }

  std::shared_ptr<SongsSearch> search() { return container->read(songsSearchProvider.notifier()); }
  SongsSearchState current() { return container->read(songsSearchProvider); }
  void advance(foundation::Duration d) {
    clock.advance(d);
    foundation::testing::settleUi(clock);
  }
  QStringList hitSlugs(const QList<SongSearchHit>& hits) {
    QStringList slugs;
    for (const auto& h : hits) slugs.append(h.song.slug.value_or(QString()));
    return slugs;
  }

  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription state;
  QList<QUrlQuery> queries;
};

TEST_F(SongsSearchTest, TypingWithinTheDebounceSendsOneRequestForTheLastQuery) {
  search()->setQuery(u"a"_s);
  advance(100ms);
  search()->setQuery(u"ab"_s);
  advance(100ms);
  search()->setQuery(u"abc"_s);
  EXPECT_TRUE(current().loading);
  EXPECT_EQ(current().query, u"abc"_s);
  advance(249ms);
  EXPECT_TRUE(queries.isEmpty());
  advance(1ms);
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries.at(0).queryItemValue(u"q"_s), u"abc"_s);
  EXPECT_FALSE(current().loading);
  EXPECT_EQ(hitSlugs(current().hits), QStringList{u"abc"_s});
  EXPECT_EQ(current().beyondTotal, 4);
}

TEST_F(SongsSearchTest, AReplyForAnOlderQueryIsDropped) {
  search()->setQuery(u"slow"_s);
  advance(250ms);
  search()->setQuery(u"fast"_s);
  advance(250ms);
  ASSERT_EQ(queries.size(), 2);
  EXPECT_EQ(hitSlugs(current().hits), QStringList{u"fast"_s});
  advance(1s);  // the slow reply arrives now
  EXPECT_EQ(current().query, u"fast"_s);
  EXPECT_EQ(hitSlugs(current().hits), QStringList{u"fast"_s});
}

TEST_F(SongsSearchTest, ABlankQueryCancelsAndALongOneIsCut) {
  search()->setQuery(u"abc"_s);
  search()->setQuery(u"   "_s);
  EXPECT_EQ(current(), SongsSearchState::empty());
  advance(1s);
  EXPECT_TRUE(queries.isEmpty());

  QString longQuery;
  for (int i = 0; i < 125; ++i) longQuery += u"я😀"_s;  // 250 code points, the emoji a surrogate pair
  search()->setQuery(longQuery);
  advance(250ms);
  ASSERT_EQ(queries.size(), 1);
  const QString sent = queries.at(0).queryItemValue(u"q"_s, QUrl::FullyDecoded);
  EXPECT_EQ(sent.toUcs4().size(), 200);
  EXPECT_EQ(current().query, sent);
}

TEST_F(SongsSearchTest, ThemesEitherGoToTheServerOrSplitTheHits) {
  auto inputs = container->read(searchInputsProvider.notifier());
  inputs->setFilters(SongsSearchFilters{.themes = {u"Advent"_s, u"Praise"_s}});
  search()->setQuery(u"themes"_s);
  advance(250ms);
  ASSERT_EQ(queries.size(), 1);
  EXPECT_FALSE(queries.at(0).hasQueryItem(u"theme"_s)) << "two themes: none sent";
  EXPECT_EQ(hitSlugs(current().hits), (QStringList{u"advent"_s, u"praise"_s}));
  EXPECT_EQ(hitSlugs(current().beyondHits), (QStringList{u"far"_s, u"none"_s}));
  EXPECT_EQ(current().beyondTotal, 5);

  inputs->setFilters(SongsSearchFilters{.themes = {u"Advent"_s}});
  advance(0ms);  // a filter change runs the same query again at once
  ASSERT_EQ(queries.size(), 2);
  EXPECT_EQ(queries.at(1).queryItemValue(u"theme"_s), u"Advent"_s);
  EXPECT_EQ(current().hits.size(), 3) << "the server filtered: nothing moved";
  EXPECT_EQ(current().beyondTotal, 4);
}

TEST_F(SongsSearchTest, ShowAllDropsTheFiltersUntilTheNextQuery) {
  auto inputs = container->read(searchInputsProvider.notifier());
  search()->showAll();
  advance(1s);
  EXPECT_TRUE(queries.isEmpty()) << "nothing to show all of";

  struct Case {
    bool toggle;
    const char* activeOnly;
  };
  for (const Case c : {Case{true, "false"}, Case{false, "true"}}) {
    inputs->setFilters(SongsSearchFilters{.activeOnly = true,
                                          .language = u"ru"_s,
                                          .scopeToggleAvailable = c.toggle,
                                          .themes = {u"Advent"_s},
                                          .withChords = true});
    search()->setQuery(c.toggle ? u"q1"_s : u"q2"_s);
    advance(250ms);
    search()->showAll();
    EXPECT_TRUE(current().showingAll);
    advance(0ms);
    const QUrlQuery& q = queries.last();
    EXPECT_FALSE(q.hasQueryItem(u"theme"_s));
    EXPECT_FALSE(q.hasQueryItem(u"language"_s));
    EXPECT_EQ(q.queryItemValue(u"hasChords"_s), u"false"_s);
    EXPECT_EQ(q.queryItemValue(u"activeOnly"_s), QString::fromLatin1(c.activeOnly));
    EXPECT_TRUE(current().showingAll);
    EXPECT_EQ(current().beyondTotal, 0);
  }
  search()->setQuery(u"other"_s);
  EXPECT_FALSE(current().showingAll);
  advance(250ms);
  EXPECT_EQ(queries.last().queryItemValue(u"language"_s), u"ru"_s) << "typing clears show-all";
}

TEST_F(SongsSearchTest, TheQueryGoesToTheSearchOfTheListsSource) {
  auto local = container->listen(songsLocalSearchProvider, [](const auto&, const auto&) {});
  auto inputs = container->read(searchInputsProvider.notifier());
  dispatchSongsSearchQuery(*container, u"grace"_s);
  EXPECT_EQ(current().query, u"grace"_s);
  EXPECT_EQ(container->read(songsLocalSearchProvider).query, QString());

  inputs->setData(SongsSearchListData{.source = SongsSourceKind::offline});
  dispatchSongsSearchQuery(*container, u"mercy"_s);
  EXPECT_EQ(current().query, QString());
  EXPECT_EQ(container->read(songsLocalSearchProvider).query, u"mercy"_s);
}

}  // namespace
}  // namespace halvoren
