// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/recent/recent_search_rules.h"
#include "app/core/search/recent/recent_search_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "app/core/session/session_reset_registry.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

SearchHit hit(SearchScope scope, const QString& id, const QString& title = u"T"_s) {
  return SearchHit{scope, id, title, std::nullopt, std::nullopt, u"/r/"_s + id, {}};
}

TEST(RecentSearchRulesTest, RemembersTheLongestQueryOfATypingRun) {
  QStringList queries;
  for (const QString& q : {u"bu"_s, u"bud"_s, u"budget"_s}) {
    if (auto next = rememberRecentQuery(queries, q)) queries = *next;
  }
  EXPECT_EQ(queries, QStringList{u"budget"_s});
  EXPECT_EQ(rememberRecentQuery(queries, u"bud"_s), std::nullopt) << "deleting letters adds nothing";
  EXPECT_EQ(rememberRecentQuery(queries, u"   "_s), std::nullopt);
  EXPECT_EQ(rememberRecentQuery(queries, u"  Budget "_s), QStringList{u"Budget"_s})
      << "case variant replaces";
  EXPECT_EQ(rememberRecentQuery(queries, u"budgets"_s), QStringList{u"budgets"_s});
}

TEST(RecentSearchRulesTest, KeepsFiveNewestQueriesAndEntities) {
  QStringList queries;
  for (const QString& q : {u"one"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s, u"six"_s}) {
    queries = *rememberRecentQuery(queries, q);
  }
  EXPECT_EQ(queries, (QStringList{u"six"_s, u"five"_s, u"four"_s, u"three"_s, u"two"_s}));

  QList<RecentSearchEntity> items;
  for (int i = 0; i < 6; ++i)
    items =
        rememberRecentEntity(items, RecentSearchEntity::fromHit(hit(SearchScope::tasks, QString::number(i))));
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items.first().id, u"5"_s);
  EXPECT_EQ(items.last().id, u"1"_s);
  items = rememberRecentEntity(items, RecentSearchEntity::fromHit(hit(SearchScope::tasks, u"3"_s, u"New"_s)));
  EXPECT_EQ(items.size(), 5);
  EXPECT_EQ(items.first().title, u"New"_s);
  EXPECT_EQ(visibleRecentEntities(items, {SearchScope::contacts}).size(), 0);
}

TEST(RecentSearchStoreTest, DecodingSkipsBrokenValues) {
  EXPECT_TRUE(RecentSearchStore::decodeQueries(u"{\"a\":1}"_s).isEmpty());
  EXPECT_TRUE(RecentSearchStore::decodeQueries(u"not json"_s).isEmpty());
  EXPECT_EQ(RecentSearchStore::decodeQueries(u"[\" x \", \"  \", 3, \"y\"]"_s),
            (QStringList{u" x "_s, u"y"_s}));
  const auto items = RecentSearchStore::decodeEntities(
      uR"([{"s":"groups","i":"1","t":"G","r":"/g"},
           {"s":"smallGroups","i":"2","t":"G2","b":7,"a":"http://a","r":"/groups/2"},
           {"s":"tasks","i":"3","t":"no route"}, 5])"_s);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].scope, SearchScope::smallGroups);
  EXPECT_EQ(items[0].subtitle, std::nullopt);
  EXPECT_EQ(items[0].avatarUrl, u"http://a"_s);
}

TEST(RecentSearchStoreTest, EntityJsonKeepsKeyOrderAndOmitsNone) {
  RecentSearchEntity e{SearchScope::songs, u"grace"_s, u"Grace"_s, std::nullopt, u"a"_s, u"/songs/detail"_s};
  EXPECT_EQ(foundation::dumpJson(e.toJson()),
            QByteArray(R"({"s":"songs","i":"grace","t":"Grace","a":"a","r":"/songs/detail"})"));
}

// A chat's preview is stored as the chat source composed it and is shown again as composed; anything else,
// entries stored before the mark among them, is someone else's text that the row sets apart.
TEST(RecentSearchStoreTest, OnlyAMarkedSubtitleReadsBackAsComposed) {
  RecentSearchEntity chat{SearchScope::chats, u"5"_s,        u"Youth"_s, u"Eve joined"_s,
                          std::nullopt,       u"/chats/5"_s, true};
  EXPECT_EQ(foundation::dumpJson(chat.toJson()),
            QByteArray(R"({"s":"chats","i":"5","t":"Youth","b":"Eve joined","c":true,"r":"/chats/5"})"));
  const struct {
    const char* stored;
    bool composed;
  } cases[] = {
      {R"({"s":"chats","i":"5","t":"Y","b":"x","c":true,"r":"/chats/5"})", true},
      {R"({"s":"chats","i":"5","t":"Y","b":"x","r":"/chats/5"})", false},
      {R"({"s":"contacts","i":"k","t":"A","b":"x","c":"true","r":"/contacts/detail"})", false},
      {R"({"s":"contacts","i":"k","t":"A","b":"x","c":false,"r":"/contacts/detail"})", false},
  };
  for (const auto& c : cases) {
    const auto back = RecentSearchEntity::fromJson(foundation::parseJson(QByteArray(c.stored)));
    ASSERT_TRUE(back.has_value()) << c.stored;
    EXPECT_EQ(back->subtitleComposed, c.composed) << c.stored;
    EXPECT_EQ(back->toHit().subtitleComposed, c.composed) << c.stored;
  }
  const RecentSearchEntity again = RecentSearchEntity::fromHit(chat.toHit());
  EXPECT_TRUE(again.subtitleComposed);
  RecentSearchEntity unmarked = chat;
  unmarked.subtitleComposed = false;
  EXPECT_FALSE((RecentSearchState{{}, {chat}}) == (RecentSearchState{{}, {unmarked}}))
      << "a changed mark is a new state to publish";
}

class RecentSearchControllerTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
    store_ = std::make_shared<RecentSearchStore>(kv_);
  }
  void TearDown() override { closeDatabase(db_); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<RecentSearchStore> store_;
};

TEST_F(RecentSearchControllerTest, PersistsAndRestoresAcrossControllers) {
  {
    RecentSearchController first(store_);
    for (const QString& q : {u"one"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s, u"six"_s})
      first.rememberQuery(q);
    first.rememberHit(hit(SearchScope::contacts, u"c1"_s, u"Anna"_s));
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] {
          auto text = runAsync([&]() -> QCoro::Task<std::optional<QString>> {
            co_return co_await kv_->getString(RecentSearchStore::kEntitiesKey);
          });
          return text.has_value();
        },
        std::chrono::seconds(5)));
  }
  RecentSearchController second(store_);
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return !second.state().isEmpty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(second.state().queries.size(), 5);
  EXPECT_EQ(second.state().queries.first(), u"six"_s);
  ASSERT_EQ(second.state().entities.size(), 1);
  EXPECT_EQ(second.state().entities[0].title, u"Anna"_s);

  runAsync([&]() -> QCoro::Task<> { co_await store_->clear(); });
  const auto after = runAsync([&]() -> QCoro::Task<RecentSearchState> { co_return co_await store_->read(); });
  EXPECT_TRUE(after.isEmpty());
}

TEST_F(RecentSearchControllerTest, ARestoreThatFinishesLateDoesNotOverwriteNewMemories) {
  runAsync([&]() -> QCoro::Task<> {
    const QStringList old{u"old"_s};
    co_await store_->writeQueries(old);
  });
  RecentSearchController controller(store_);
  controller.rememberQuery(u"fresh"_s);  // before the read has answered
  // The database answers in order: once a later read is back, the controller's restore has finished too.
  runAsync([&]() -> QCoro::Task<RecentSearchState> { co_return co_await store_->read(); });
  EXPECT_EQ(controller.state().queries, QStringList{u"fresh"_s});
}

TEST_F(RecentSearchControllerTest, TheSessionResetClearsTheStoreAndStartsAFreshController) {
  foundation::ProviderContainer container({recentSearchStoreProvider.overrideWithValue(store_)});
  auto before = container.read(recentSearchControllerProvider.notifier());
  before->rememberQuery(u"budget"_s);
  SessionResetRegistry registry;
  registerRecentSearchReset(registry);
  const auto plan = registry.plan();
  ASSERT_EQ(plan.size(), 1);
  EXPECT_EQ(plan[0].step, SessionResetStep::recentSearchState);
  runAsync([&]() -> QCoro::Task<> { co_await plan[0].action(container); });
  const auto stored =
      runAsync([&]() -> QCoro::Task<RecentSearchState> { co_return co_await store_->read(); });
  EXPECT_TRUE(stored.isEmpty());
  EXPECT_NE(container.read(recentSearchControllerProvider.notifier()), before);
  EXPECT_TRUE(container.read(recentSearchControllerProvider).isEmpty());
}

}  // namespace
}  // namespace halvoren
