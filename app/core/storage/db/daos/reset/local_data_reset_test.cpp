// ctest-label: realtime (the local database answers from its own thread)
// LocalDataReset on a real database built through its providers: what it empties, what it keeps, the order
// of the clears, and its two failure rules (a key-value failure ends it; any later failure is skipped).
#include "app/core/storage/db/daos/reset/local_data_reset.h"

#include "app/core/storage/db/daos/reset/local_data_reset_providers.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/provider_container.h"
#include "foundation/sql/sql_error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::runAsync;

// Emptied by the reset, in the order of its clears.
const QStringList kClearedTables = {
    u"app_kv"_s,
    u"small_groups"_s,
    u"ministries"_s,
    u"ideas"_s,
    u"chats"_s,
    u"chat_messages"_s,
    u"cached_chats"_s,
    u"chat_meta"_s,
    u"chat_participants"_s,
    u"chat_folders"_s,
    u"outbox_messages"_s,
    u"contacts"_s,
    u"workspace_members"_s,
    u"seen_events"_s,
    u"song_arrangements"_s,
    u"song_audio"_s,
    u"song_lyrics"_s,
    u"songs"_s,
    u"song_set_items"_s,
    u"song_sets"_s,
    u"tasks"_s,
    u"task_participants"_s,
    u"task_checklist_items"_s,
    u"task_links"_s,
    u"task_projects"_s,
    u"task_project_members"_s,
    u"task_stages"_s,
    u"task_tags"_s,
    u"task_reminders"_s,
    u"task_ops"_s,
};
const QStringList kKeptTables = {u"chat_media_cache"_s, u"chat_link_cache"_s, u"media_cache_objects"_s};

using Counts = QMap<QString, qint64>;

Counts countRows(SqlConnection& c, const QStringList& tables) {
  Counts counts;
  for (const QString& table : tables) {
    const bool exists =
        !c.select(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {table}).isEmpty();
    counts.insert(
        table,
        exists ? c.select(u"SELECT count(*) FROM \""_s + table + u"\""_s).first().at(0).toInt64() : -1);
  }
  return counts;
}

// A store clear that records what the tables held when it ran, optionally clears a table, optionally fails.
struct StoreLog {
  QList<std::pair<QString, Counts>> calls;
};
QCoro::Task<> fakeStoreClear(AppDatabase* db, std::shared_ptr<StoreLog> log, QString name, QString table,
                             bool fail) {
  auto job = [table](SqlConnection& c) {
    Counts counts = countRows(c, kClearedTables);
    if (!table.isEmpty()) c.execute(u"DELETE FROM \""_s + table + u"\""_s);
    return counts;
  };
  log->calls.append({name, co_await db->run(job)});
  if (fail) throw foundation::StateError(name + u" broke"_s);
}

class LocalDataResetTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    fillEveryTable();
  }

  // `onlyRecentSearches`: the build has only the recent search store; the other two are not registered.
  std::unique_ptr<foundation::ProviderContainer> containerWith(bool failingFolderStore = false,
                                                               bool withFolderStore = true,
                                                               bool onlyRecentSearches = false) {
    AppDatabase* db = db_.get();
    auto log = log_;
    LocalDataResetStores stores{
        .chatFoldersStore =
            [db, log, failingFolderStore] {
              return fakeStoreClear(db, log, u"chat folders"_s, u"chat_folders"_s, failingFolderStore);
            },
        .recentSearchStore = [db, log] { return fakeStoreClear(db, log, u"recent searches"_s, {}, false); },
        .dismissedInviteBanners = [db,
                                   log] { return fakeStoreClear(db, log, u"invite banners"_s, {}, false); },
    };
    if (!withFolderStore) stores.chatFoldersStore = nullptr;
    if (onlyRecentSearches) stores = LocalDataResetStores{.recentSearchStore = stores.recentSearchStore};
    std::vector<foundation::Override> overrides;
    overrides.push_back(appDatabaseProvider.overrideWithValue(db_));
    overrides.push_back(localDataResetStoresProvider.overrideWithValue(stores));
    overrides.push_back(
        songBodySummarizerProvider.overrideWithValue([](const QString&) { return SongBodySummary{}; }));
    overrides.push_back(searchQueryTokensProvider.overrideWithValue(
        std::function<QStringList(const QString&)>([](const QString& q) { return QStringList{q}; })));
    return std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void runReset(foundation::ProviderContainer& container) {
    auto reset = container.read(localDataResetProvider);
    runAsync([&]() -> QCoro::Task<> { co_await reset->run(); });
  }

  template <typename F>
  auto sql(F f) {
    return runAsync(
        [&]() -> QCoro::Task<std::invoke_result_t<F&, SqlConnection&>> { co_return co_await db_->run(f); });
  }
  // One row in every table, each NOT NULL column without a default given a value of its type.
  void fillEveryTable() {
    sql([](SqlConnection& c) {
      c.transaction([&] {
        for (const QString& table : kClearedTables + kKeptTables) {
          QStringList columns;
          QStringList values;
          for (const auto& col : c.select(u"PRAGMA table_info(\""_s + table + u"\")"_s)) {
            const bool required = col.value(u"notnull"_s)->toInt64() != 0 &&
                                  col.value(u"dflt_value"_s)->isNull() && col.value(u"pk"_s)->toInt64() == 0;
            const bool key = col.value(u"pk"_s)->toInt64() != 0;
            if (!required && !key) continue;
            const QString type = col.value(u"type"_s)->toText().toUpper();
            columns.append(u"\""_s + col.value(u"name"_s)->toText() + u"\""_s);
            values.append(type.contains(u"INT"_s) ? u"1"_s : u"'x'"_s);
          }
          c.execute(u"INSERT INTO \""_s + table + u"\" ("_s + columns.join(u", "_s) + u") VALUES ("_s +
                    values.join(u", "_s) + u")"_s);
        }
      });
    });
  }
  Counts counts(const QStringList& tables) {
    return sql([tables](SqlConnection& c) { return countRows(c, tables); });
  }
  static Counts all(const QStringList& tables, qint64 n) {
    Counts expected;
    for (const QString& t : tables) expected.insert(t, n);
    return expected;
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<StoreLog> log_ = std::make_shared<StoreLog>();
};

TEST_F(LocalDataResetTest, EveryListedTableIsEmptiedAndTheChatMediaAndLinkCachesKeepTheirRows) {
  ASSERT_EQ(counts(kClearedTables + kKeptTables), all(kClearedTables + kKeptTables, 1));
  auto container = containerWith();
  foundation::DebugPrintCapture printed;
  runReset(*container);
  EXPECT_EQ(counts(kClearedTables), all(kClearedTables, 0));
  EXPECT_EQ(counts(kKeptTables), all(kKeptTables, 1));
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u"\n"_s).toStdString();
}

// Until the chat folders store exists (start-up registers no clear for it), the reset empties its table
// itself, quietly and in the store's place.
TEST_F(LocalDataResetTest, WithoutAChatFoldersStoreTheFoldersTableIsStillEmptied) {
  auto container = containerWith(/*failingFolderStore=*/false, /*withFolderStore=*/false);
  foundation::DebugPrintCapture printed;
  runReset(*container);
  EXPECT_EQ(counts(kClearedTables), all(kClearedTables, 0));
  EXPECT_EQ(counts(kKeptTables), all(kKeptTables, 1));
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u"\n"_s).toStdString();
  EXPECT_EQ(log_->calls.size(), 2);  // the other two stores still ran
}

TEST_F(LocalDataResetTest, StoresAreClearedInTheirPlacesAfterTheKeyValueTable) {
  auto container = containerWith();
  runReset(*container);
  ASSERT_EQ(log_->calls.size(), 3);
  // What was still there when each store ran places it in the sequence.
  const auto& [folders, atFolders] = log_->calls[0];
  EXPECT_EQ(folders, u"chat folders"_s);
  EXPECT_EQ(atFolders.value(u"app_kv"_s), 0);
  EXPECT_EQ(atFolders.value(u"chat_participants"_s), 0);  // chat meta went before
  EXPECT_EQ(atFolders.value(u"outbox_messages"_s), 1);    // the outbox comes after
  const auto& [searches, atSearches] = log_->calls[1];
  EXPECT_EQ(searches, u"recent searches"_s);
  EXPECT_EQ(atSearches.value(u"task_ops"_s), 0);
  EXPECT_EQ(log_->calls[2].first, u"invite banners"_s);
}

TEST_F(LocalDataResetTest, AFailedClearIsPrintedAndEveryLaterClearStillRuns) {
  sql([](SqlConnection& c) { c.execute(u"DROP TABLE contacts"_s); });
  auto container = containerWith(/*failingFolderStore=*/true);
  foundation::DebugPrintCapture printed;
  runReset(*container);

  QStringList after = kClearedTables;
  after.removeOne(u"contacts"_s);
  EXPECT_EQ(counts(after), all(after, 0));
  EXPECT_EQ(log_->calls.size(), 3);
  ASSERT_EQ(printed.lines().size(), 2) << printed.lines().join(u"\n"_s).toStdString();
  EXPECT_TRUE(
      printed.lines()[0].startsWith(u"[LocalDataReset] clearing chat folders failed: chat folders broke"_s));
  EXPECT_TRUE(printed.lines()[1].startsWith(u"[LocalDataReset] clearing contacts failed: "_s));
}

TEST_F(LocalDataResetTest, AStoreThatIsNotPartOfTheBuildIsSkippedWithoutAFailure) {
  auto container =
      containerWith(/*failingFolderStore=*/false, /*withFolderStore=*/true, /*onlyRecentSearches=*/true);
  foundation::DebugPrintCapture printed;
  runReset(*container);
  QStringList tables = kClearedTables;
  tables.removeOne(u"chat_folders"_s);  // only the folder store's own clear empties it
  EXPECT_EQ(counts(tables), all(tables, 0));
  ASSERT_EQ(log_->calls.size(), 1);
  EXPECT_EQ(log_->calls[0].first, u"recent searches"_s);
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u"\n"_s).toStdString();
}

TEST_F(LocalDataResetTest, AKeyValueFailureEndsTheResetBeforeAnyOtherClear) {
  sql([](SqlConnection& c) { c.execute(u"DROP TABLE app_kv"_s); });
  auto container = containerWith();
  auto reset = container->read(localDataResetProvider);
  EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await reset->run(); }), foundation::SqlError);
  QStringList rest = kClearedTables.mid(1);
  EXPECT_EQ(counts(rest), all(rest, 1));
  EXPECT_TRUE(log_->calls.isEmpty());
}

TEST_F(LocalDataResetTest, WithoutItsStoreClearsTheResetCannotBeBuilt) {
  std::vector<foundation::Override> overrides;
  overrides.push_back(appDatabaseProvider.overrideWithValue(db_));
  foundation::ProviderContainer container(std::move(overrides));
  EXPECT_ANY_THROW(container.read(localDataResetProvider));
}

}  // namespace
}  // namespace halvoren
