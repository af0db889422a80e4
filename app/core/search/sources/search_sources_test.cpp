// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/search/sources/contacts_search_source.h"
#include "app/core/search/sources/gateway_search_source.h"
#include "app/core/search/sources/people_search_source.h"
#include "app/core/search/sources/search_sources_provider.h"
#include "app/core/search/sources/small_groups_search_source.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/lists/workspace_scope_defaults.h"
#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/gateway/global_search_remote.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/utils/search_tokens.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::testing::runAsync;
using foundation::testing::runTask;

class ContactsSearchSourceTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::shared_ptr<ContactsDao>(new ContactsDao(*db_, &searchQueryTokens));
  }
  void TearDown() override {
    dao_.reset();
    closeDatabase(db_);
  }
  void seed(const QString& key, const QString& first, std::optional<QString> workspaces,
            std::optional<QString> title = std::nullopt, std::optional<QString> username = std::nullopt) {
    QList<AppContactsCompanion> rows{
        AppContactsCompanion::insert(key, first, u"PERSONAL"_s,
                                     {.username = ColumnValue<QString>::ofNullable(username),
                                      .title = ColumnValue<QString>::ofNullable(title),
                                      .workspaceIdsCsv = ColumnValue<QString>::ofNullable(workspaces)})};
    runAsync([&]() -> QCoro::Task<> { co_await dao_->applyDeltaPage(rows, {}, dao_->ticket()); });
  }
  QList<SearchHit> search(ContactsSearchSource& source, const QString& q) {
    return runAsync([&]() -> QCoro::Task<QList<SearchHit>> { co_return co_await source.search(q, 20); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ContactsDao> dao_;
};

TEST_F(ContactsSearchSourceTest, WorkspaceFilterDropsOtherWorkspacesAndKeepsContactsOfEvery) {
  seed(u"a"_s, u"Anna"_s, u"1,2"_s, u"  Pastor "_s);
  seed(u"b"_s, u"Annette"_s, u"3"_s, std::nullopt, u" ann "_s);
  seed(u"c"_s, u"Ann"_s, std::nullopt);
  ContactsSearchSource all(dao_, std::nullopt);
  ContactsSearchSource inTwo(dao_, u"2"_s);
  EXPECT_EQ(search(all, u"ann"_s).size(), 3);
  QStringList keys;
  for (const auto& hit : search(inTwo, u"ann"_s)) keys.append(hit.id);
  keys.sort();
  EXPECT_EQ(keys, (QStringList{u"a"_s, u"c"_s}));
  for (const auto& hit : search(all, u"ann"_s)) {
    if (hit.id == u"a"_s) {
      EXPECT_EQ(hit.subtitle, u"Pastor"_s);
    } else if (hit.id == u"b"_s) {
      EXPECT_EQ(hit.subtitle, u"@ann"_s);
    }
    EXPECT_EQ(hit.route, u"/contacts/detail"_s);
    EXPECT_TRUE(std::any_cast<ContactEntity>(&hit.extra) != nullptr);
  }
  EXPECT_TRUE(search(all, u"   "_s).isEmpty());
}

// The global search's contacts keep to the scope the contact list is in: the church's own limit, else the
// member's choice, decided when the search runs (the first search after a start included).
TEST_F(ContactsSearchSourceTest, GlobalSearchKeepsToTheEffectiveContactScope) {
  seed(u"own"_s, u"Anna"_s, u"2"_s);
  seed(u"other"_s, u"Annette"_s, u"3"_s);
  seed(u"everywhere"_s, u"Ann"_s, std::nullopt);
  auto kv = std::make_shared<KvDao>(db_, std::make_shared<foundation::FakeClock>());
  struct Case {
    const char* what;
    std::optional<bool> churchLimitsToItself;
    std::optional<ListScope> choice;
    QStringList expected;
  };
  const QStringList ownOnly{u"everywhere"_s, u"own"_s};
  const QStringList all{u"everywhere"_s, u"other"_s, u"own"_s};
  const Case cases[] = {
      {"the church limits contacts to itself", true, std::nullopt, ownOnly},
      {"the member chose the current church", false, ListScope::activeWorkspace, ownOnly},
      {"the member chose all churches over the limit", true, ListScope::all, all},
      {"no limit and no choice", false, std::nullopt, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runTask(kv->clearAll());
    foundation::ProviderContainer container(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db_),
        contactsDaoProvider.overrideWithValue(dao_),
        kvDaoProvider.overrideWithValue(kv),
        searchQueryTokensProvider.overrideWithValue(
            std::function<QStringList(const QString&)>(&searchQueryTokens)),
        songBodySummarizerProvider.overrideWithValue(
            SongBodySummarizer([](const QString&) { return SongBodySummary{}; })),
        searchScopeFactsProvider.overrideWithValue(SearchScopeFacts{.contactsTabAvailable = true}),
        searchScopeAvailabilityProvider.overrideWithValue(QSet<SearchScope>{SearchScope::contacts}),
        globalSearchRemoteProvider.overrideWithValue(
            GlobalSearchRemote([](QString, QStringList) -> QCoro::Task<std::optional<GlobalSearchResponse>> {
              co_return std::nullopt;
            })),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"2"_s)),
        workspaceScopeDefaultsProvider.overrideWithValue(
            std::optional<QList<WorkspaceScopeDefaults>>(QList<WorkspaceScopeDefaults>{
                {.workspaceId = 2, .contactsOwnWorkspaceOnly = c.churchLimitsToItself}, {.workspaceId = 3}})),
    });
    if (c.choice) {
      const ListScope choice = *c.choice;
      auto* in = &container;
      runAsync([in, choice]() { return chooseContactScope(in, choice); });
    }
    std::shared_ptr<SearchSource> contacts;
    for (const auto& source : container.read(searchSourcesProvider)) {
      if (source->scope() == SearchScope::contacts) contacts = source;
    }
    ASSERT_TRUE(contacts != nullptr);
    QStringList keys;
    for (const SearchHit& hit : runAsync([contacts]() -> QCoro::Task<QList<SearchHit>> {
           co_return co_await contacts->search(u"ann"_s, 20);
         })) {
      keys.append(hit.id);
    }
    keys.sort();
    EXPECT_EQ(keys, c.expected);
  }
}

TEST(GatewaySearchSourceTest, MapsTheSharedAnswerPerScope) {
  auto calls = std::make_shared<int>(0);
  GlobalSearchRemote remote = [calls](QString,
                                      QStringList) -> QCoro::Task<std::optional<GlobalSearchResponse>> {
    ++*calls;
    GlobalSearchResponse r;
    r.songs.append({u"amazing-grace"_s, u"Amazing Grace"_s, u" J. Newton "_s});
    r.forms.append({7, u"Survey"_s});
    r.ideas.append({9, u"Garden"_s});
    co_return r;
  };
  auto gateway =
      std::make_shared<GlobalSearchGateway>(remote, false, QStringList{u"songs"_s, u"forms"_s, u"ideas"_s});
  auto songs = songsGlobalSearchSource(gateway);
  auto forms = formsGlobalSearchSource(gateway);
  auto ideas = ideasGlobalSearchSource(gateway);
  const auto run = [](const std::shared_ptr<SearchSource>& s, const QString& q) {
    return runAsync([&]() -> QCoro::Task<QList<SearchHit>> { co_return co_await s->search(q, 20); });
  };
  const auto songHits = run(songs, u"grace"_s);
  ASSERT_EQ(songHits.size(), 1);
  EXPECT_EQ(songHits[0].id, u"amazing-grace"_s);
  EXPECT_EQ(std::any_cast<SearchRemoteSongExtra>(songHits[0].extra).authors, u"J. Newton"_s);
  EXPECT_EQ(run(forms, u"grace"_s)[0].route, u"/forms/fill/7"_s);
  EXPECT_EQ(run(ideas, u"grace"_s)[0].route, u"/idea/board/9"_s);
  EXPECT_EQ(*calls, 1);
  EXPECT_TRUE(run(ideas, u"  "_s).isEmpty());
}

TEST(SmallGroupsSearchSourceTest, DistrictComesFromThePayloadWhenItDecodes) {
  EXPECT_EQ(SmallGroupsSearchSource::districtNameOf(uR"({"district":{"id":1,"name":"North"}})"_s),
            u"North"_s);
  EXPECT_EQ(SmallGroupsSearchSource::districtNameOf(u"not json"_s), std::nullopt);
  EXPECT_EQ(SmallGroupsSearchSource::districtNameOf(uR"({"district":null})"_s), std::nullopt);
}

}  // namespace
}  // namespace halvoren
