// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/search/controller/search_controller.h"

#include "app/core/search/gateway/global_search_gateway.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/recent/recent_search_store.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/search_api.h"

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A source that answers at once (or fails) and records what it was asked.
class FakeSource final : public SearchSource {
 public:
  FakeSource(SearchScope scope, bool local, int hitCount = 1)
      : scope_(scope), local_(local), hitCount_(hitCount) {}

  SearchScope scope() const override { return scope_; }
  bool isLocal() const override { return local_; }
  QCoro::Task<QList<SearchHit>> search(QString query, int) override {
    queries.append(query);
    if (fail) throw std::runtime_error("source down");
    QList<SearchHit> hits;
    for (int i = 0; i < hitCount_; ++i) {
      const QString id = (local_ ? u"l"_s : u"r"_s) + QString::number(i);
      hits.append(SearchHit{scope_, id, query + u" "_s + id, std::nullopt, std::nullopt, u"/x"_s, {}});
    }
    co_return hits;
  }

  QStringList queries;
  bool fail = false;

 private:
  SearchScope scope_;
  bool local_;
  int hitCount_;
};

class ScopesNotifier : public foundation::StateNotifier<QSet<SearchScope>> {
 public:
  ScopesNotifier()
      : StateNotifier({SearchScope::everywhere, SearchScope::chats, SearchScope::messages, SearchScope::songs,
                       SearchScope::links}) {}
};
inline const auto testScopesProvider =
    foundation::NotifierProvider<ScopesNotifier>::keepAlive(QStringLiteral("testScopesProvider"));

class AppSearchControllerTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    auto kv = std::make_shared<KvDao>(db_, clock_);
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock_),
        recentSearchStoreProvider.overrideWithValue(std::make_shared<RecentSearchStore>(kv)),
        searchScopeAvailabilityProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testScopesProvider); }),
        searchSourcesProvider.overrideWith([this](foundation::Ref&) {
          const std::shared_ptr<SearchSource> songs = serverSongs_ ? serverSongs_ : remoteSongs_;
          return SearchSourceList{localChats_, localSongs_, remoteChats_, songs, links_};
        }),
    });
    subscription_ = container_->listen(
        appSearchControllerProvider, [](const std::optional<SearchState>&, const SearchState&) {}, false);
    controller_ = container_->read(appSearchControllerProvider.notifier());
  }
  void TearDown() override {
    subscription_.cancel();
    container_.reset();
    clock_->flushMicrotasks();
    closeDatabase(db_);
  }

  const SearchState& state() const { return controller_->state(); }
  QList<SearchScope> groupScopes() const {
    QList<SearchScope> scopes;
    for (const auto& g : state().groups) scopes.append(g.scope);
    return scopes;
  }
  int hitCount() const {
    int n = 0;
    for (const auto& g : state().groups) n += static_cast<int>(g.hits.size());
    return n;
  }
  void type(const QString& text) {
    controller_->setQuery(text);
    clock_->flushMicrotasks();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<FakeSource> localChats_ = std::make_shared<FakeSource>(SearchScope::chats, true);
  std::shared_ptr<FakeSource> localSongs_ = std::make_shared<FakeSource>(SearchScope::songs, true);
  std::shared_ptr<FakeSource> remoteChats_ = std::make_shared<FakeSource>(SearchScope::chats, false, 2);
  std::shared_ptr<FakeSource> remoteSongs_ = std::make_shared<FakeSource>(SearchScope::songs, false);
  std::shared_ptr<FakeSource> links_ = std::make_shared<FakeSource>(SearchScope::links, false);
  std::shared_ptr<SearchSource> serverSongs_;  // replaces remoteSongs_ when set
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
  std::shared_ptr<AppSearchController> controller_;
};

TEST_F(AppSearchControllerTest, OneCharacterIsIdleTwoSearchLocallyAtOnceAndRemotelyAfterThePause) {
  type(u"a"_s);
  EXPECT_TRUE(localChats_->queries.isEmpty());
  EXPECT_TRUE(state().groups.isEmpty());
  EXPECT_FALSE(state().isLoading);

  type(u"ab"_s);
  EXPECT_EQ(localChats_->queries, QStringList{u"ab"_s});
  EXPECT_EQ(groupScopes(), (QList<SearchScope>{SearchScope::chats, SearchScope::songs}));
  EXPECT_TRUE(state().isLoading);

  clock_->advance(249ms);
  EXPECT_TRUE(remoteChats_->queries.isEmpty());
  clock_->advance(1ms);
  EXPECT_EQ(remoteChats_->queries, QStringList{u"ab"_s});
  EXPECT_FALSE(state().isLoading);
  ASSERT_EQ(state().groups.size(), 2);
  EXPECT_EQ(state().groups[0].hits.size(), 3);  // l0, then r0 and r1 of the server
  EXPECT_EQ(state().groups[0].hits[0].id, u"l0"_s);
  EXPECT_TRUE(links_->queries.isEmpty()) << "links are searched only in their own scope";
}

TEST_F(AppSearchControllerTest, TheServersSongsStandAfterTheLocalOnesAndAFailureLeavesOnlyTheLocalOnes) {
  using foundation::FakeReply;
  using foundation::Json;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock_);
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.test"_s;
  auto client = std::make_shared<foundation::HttpClient>(base, transport);
  auto gateway = std::make_shared<GlobalSearchGateway>(
      searchApiRemote(std::make_shared<api::SearchApi>(client)), false, QStringList{u"songs"_s, u"events"_s});
  serverSongs_ = songsGlobalSearchSource(gateway);

  Json answer = {{"people", Json::array()},    {"families", Json::array()},   {"groups", Json::array()},
                 {"districts", Json::array()}, {"ministries", Json::array()}, {"events", Json::array()},
                 {"forms", Json::array()},     {"ideas", Json::array()}};
  answer["songs"] = Json::array({{{"slug", "amazing-grace"}, {"title", "Amazing Grace"}}});
  const Json envelope = {
      {"success", true}, {"data", answer}, {"error", nullptr}, {"meta", {{"requestId", "r1"}}}};
  Json withoutDistricts = envelope;
  withoutDistricts["data"].erase("districts");

  struct Case {
    const char* query;
    FakeReply reply;
    QStringList songIds;
  };
  const Case cases[] = {
      {"grace", FakeReply::json(200, envelope), {u"l0"_s, u"amazing-grace"_s}},
      {"hope", FakeReply::json(503, {{"success", false}}), {u"l0"_s}},
      {"love", FakeReply::json(200, withoutDistricts), {u"l0"_s}},
      {"faith", FakeReply::fail(foundation::HttpErrorKind::connectionError), {u"l0"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const qsizetype sent = transport->requests().size();
    transport->enqueue(c.reply);
    type(QString::fromUtf8(c.query));
    clock_->advance(250ms);
    clock_->flushMicrotasks();
    ASSERT_EQ(transport->requests().size(), sent + 1) << "one request for the whole batch";
    const QUrl url = transport->requests().last().url;
    EXPECT_EQ(url.path(), u"/api/v1/search"_s);
    EXPECT_EQ(url.query(QUrl::FullyEncoded),
              u"q="_s + QString::fromUtf8(c.query) + u"&limit=20&types=songs&types=events"_s);
    EXPECT_FALSE(state().isLoading);
    QStringList songIds;
    for (const auto& group : state().groups)
      if (group.scope == SearchScope::songs)
        for (const auto& hit : group.hits) songIds.append(hit.id);
    EXPECT_EQ(songIds, c.songIds);
  }
}

TEST_F(AppSearchControllerTest, QuickTypingSendsOneRemoteBatchForTheLastQuery) {
  type(u"abc"_s);
  clock_->advance(100ms);
  type(u"abcd"_s);
  clock_->advance(249ms);
  EXPECT_TRUE(remoteSongs_->queries.isEmpty());
  clock_->advance(1ms);
  EXPECT_EQ(remoteSongs_->queries, QStringList{u"abcd"_s});
  EXPECT_EQ(localSongs_->queries, (QStringList{u"abc"_s, u"abcd"_s}));
  EXPECT_EQ(state().groups[0].hits[0].title, u"abcd l0"_s);
}

TEST_F(AppSearchControllerTest, ClearDuringTheDebounceDropsTheBatchAndKeepsTheScope) {
  controller_->setScope(SearchScope::songs);
  type(u"grace"_s);
  controller_->clear();
  clock_->advance(1s);
  EXPECT_TRUE(remoteSongs_->queries.isEmpty());
  EXPECT_EQ(state(), (SearchState{QString(), SearchScope::songs, {}, false}));
}

TEST_F(AppSearchControllerTest, SameQueryAgainDoesNothingAndBlankAroundOneLetterIsIdle) {
  type(u"ab"_s);
  type(u"ab"_s);
  EXPECT_EQ(localChats_->queries.size(), 1);
  type(u"   b   "_s);
  EXPECT_EQ(localChats_->queries.size(), 1);
  EXPECT_TRUE(state().groups.isEmpty());
  EXPECT_EQ(state().query, u"   b   "_s);
}

TEST_F(AppSearchControllerTest, FailingRemoteSourcesClearTheLoadingFlagAndKeepLocalHits) {
  remoteChats_->fail = true;
  remoteSongs_->fail = true;
  type(u"easter"_s);
  clock_->advance(250ms);
  EXPECT_FALSE(state().isLoading);
  EXPECT_EQ(hitCount(), 2);
}

TEST_F(AppSearchControllerTest, OwnScopeRunsOnlyItsSourcesAndAnUnavailableScopeFallsBack) {
  controller_->setScope(SearchScope::links);
  type(u"photo"_s);
  clock_->advance(250ms);
  EXPECT_EQ(links_->queries, QStringList{u"photo"_s});
  EXPECT_TRUE(localChats_->queries.isEmpty());
  EXPECT_TRUE(remoteChats_->queries.isEmpty());

  container_->read(testScopesProvider.notifier())->setState({SearchScope::everywhere, SearchScope::songs});
  clock_->flushMicrotasks();
  EXPECT_EQ(state().activeScope, SearchScope::everywhere);
  EXPECT_EQ(localSongs_->queries, QStringList{u"photo"_s}) << "the query is searched again in all scopes";
  EXPECT_TRUE(localChats_->queries.isEmpty()) << "chats are no longer available";
}

TEST_F(AppSearchControllerTest, QueriesThatFoundSomethingAreRemembered) {
  for (const QString& q : {u"bu"_s, u"bud"_s, u"budget"_s}) type(q);
  const auto recent = container_->read(recentSearchControllerProvider);
  EXPECT_EQ(recent.queries, QStringList{u"budget"_s});
}

TEST(SearchFieldMountTest, ReleaseByAViewThatDoesNotOwnTheFieldChangesNothing) {
  SearchFieldMountController mount;
  mount.claim(SearchFieldMount::shell);
  mount.claim(SearchFieldMount::host);
  mount.release(SearchFieldMount::shell);
  EXPECT_EQ(mount.state(), SearchFieldMount::host);
  mount.release(SearchFieldMount::host);
  EXPECT_EQ(mount.state(), SearchFieldMount::none);
}

}  // namespace
}  // namespace halvoren
