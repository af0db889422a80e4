// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/app_database.h"

#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/db/tables/app_kv.h"
#include "app/core/storage/db/tables/app_song_sets.h"
#include "app/core/storage/db/tables/app_songs.h"
#include "app/core/storage/db/tables/app_task_ops.h"
#include "app/core/storage/db/tables/media_cache_objects.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/when_all.h"
#include "foundation/sql/sql_error.h"

#include <sqlite3.h>

#include <QtCore/QFileInfo>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::runAsync;

class AppDatabaseTest : public testing::DbTestBase {};

TEST_F(AppDatabaseTest, AFreshFileGetsEveryDeclaredEntityAtVersion27) {
  int lookups = 0;
  AppDatabaseOptions opts = options();
  opts.supportDirectory = [&lookups, d = directory()] {
    ++lookups;
    return d;
  };
  auto db = AppDatabase::atFile(opts);
  EXPECT_FALSE(QFileInfo::exists(directory()));  // constructing touches nothing

  foundation::DebugPrintCapture printed;
  const auto counts = runAsync([&]() -> QCoro::Task<QList<qint64>> {
    auto countKv = [](SqlConnection& c) {
      return c.select(u"SELECT count(*) FROM app_kv"_s).first().at(0).toInt64();
    };
    auto countTasks = [](SqlConnection& c) {
      return c.select(u"SELECT count(*) FROM tasks"_s).first().at(0).toInt64();
    };
    std::vector<QCoro::Task<qint64>> both;
    both.push_back(db->run(countKv));
    both.push_back(db->run(countTasks));
    co_return co_await foundation::whenAll(std::move(both));
  });
  EXPECT_EQ(counts, (QList<qint64>{0, 0}));
  EXPECT_EQ(lookups, 1);  // the two first statements shared one open

  QMap<QString, QString> expected;
  for (const SchemaEntity& e : AppDatabase::declaredSchemaEntities()) {
    expected.insert(e.name(), e.kind == SchemaEntity::Kind::table ? e.name() : e.indexDef->table);
  }
  EXPECT_EQ(expected.size(), 51);
  EXPECT_EQ(catalogue(), expected);
  EXPECT_EQ(storedVersion(), 27);
  EXPECT_TRUE(db->createdSchemaObjects().isEmpty());
  EXPECT_TRUE(db->takenIndexNames().isEmpty());
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u"\n"_s).toStdString();
}

TEST_F(AppDatabaseTest, CreateStatementsFollowTheColumnDeclarations) {
  EXPECT_EQ(
      AppKv::definition().createSql(),
      uR"(CREATE TABLE IF NOT EXISTS "app_kv" ("key" TEXT NOT NULL, "value" TEXT NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("key"));)"_s);
  EXPECT_EQ(
      MediaCacheObjects::definition().createSql(),
      uR"(CREATE TABLE IF NOT EXISTS "media_cache_objects" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "url" TEXT NOT NULL, "cache_key" TEXT NOT NULL UNIQUE, "relative_path" TEXT NOT NULL, "valid_till" INTEGER NOT NULL, "e_tag" TEXT NULL, "length" INTEGER NULL, "touched" INTEGER NULL);)"_s);
  const auto& songs = AppSongs::definition().columns();
  EXPECT_EQ(songs[AppSongs::definition().indexOf(u"is_favorite"_s)].definitionSql(),
            uR"("is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1)))"_s);
  EXPECT_EQ(songs[AppSongs::definition().indexOf(u"themes"_s)].definitionSql(),
            uR"("themes" TEXT NOT NULL DEFAULT '[]')"_s);
  EXPECT_EQ(AppSongSets::definition().columns()[3].definitionSql(),
            uR"("can_edit" INTEGER NULL CHECK ("can_edit" IN (0, 1)))"_s);
}

TEST_F(AppDatabaseTest, AccessorsKeepOneObjectPerDatabase) {
  auto a = AppDatabase::atFile(options());
  auto b = AppDatabase::atFile(options());
  EXPECT_EQ(&a->appKv(), &a->appKv());
  EXPECT_EQ(&a->appTaskOps(), &a->appTaskOps());
  EXPECT_NE(&a->appKv(), &b->appKv());
  EXPECT_EQ(&a->appKv().database(), a.get());

  const AppKv excluded = a->appKv().withAlias();
  EXPECT_EQ(excluded.effectiveName(), u"excluded"_s);
  EXPECT_EQ(excluded.sqlName(), u"app_kv"_s);
  EXPECT_EQ(excluded.updatedAt().sql(), uR"("excluded"."updated_at")"_s);
}

TEST_F(AppDatabaseTest, WithoutASupportDirectoryTheOpenFailsEveryTime) {
  int lookups = 0;
  AppDatabaseOptions opts = options();
  opts.supportDirectory = [&lookups] {
    ++lookups;
    return QString();
  };
  auto db = AppDatabase::atFile(opts);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(runAsync([&]() -> QCoro::Task<> { co_await db->run([](SqlConnection&) {}); }), Error);
  }
  EXPECT_EQ(lookups, 1);
}

// A file another program holds fails the open; once it lets go, a retry opens the same object afresh (the
// services built on it keep it), while without one the failure stays.
TEST_F(AppDatabaseTest, AnOpenFailedOnALockedFileOpensOnRetryOnceTheLockIsGone) {
  auto holder = raw();
  holder->execute(u"PRAGMA locking_mode = EXCLUSIVE"_s);
  holder->execute(u"BEGIN EXCLUSIVE"_s);
  auto db = AppDatabase::atFile(options());
  auto count = [](SqlConnection& c) { return c.select(u"SELECT count(*) FROM app_kv"_s).size(); };
  auto read = [&]() -> QCoro::Task<qsizetype> { co_return co_await db->run(count); };
  try {
    runAsync(read);
    FAIL() << "the open went through a file held exclusively by another connection";
  } catch (const foundation::SqlError& e) {
    EXPECT_EQ(e.code(), SQLITE_BUSY) << e.message().toStdString();
  }
  holder->execute(u"COMMIT"_s);
  holder.reset();

  db->retryFailedOpen();
  try {
    EXPECT_EQ(runAsync(read), 1) << "one row: the count";
  } catch (const std::exception& e) {
    FAIL() << "after the lock was released, Retry still failed: " << e.what();
  }
  EXPECT_EQ(storedVersion(), AppDatabase::schemaVersion) << "the retry ran the whole open";
}

TEST_F(AppDatabaseTest, ANewerSchemaIsLeftAsItIs) {
  {
    auto c = raw();
    c->execute(AppKv::definition().createSql());
    c->setUserVersion(28);
  }
  foundation::DebugPrintCapture printed;
  auto db = openDatabase();
  EXPECT_EQ(storedVersion(), 28);
  EXPECT_EQ(catalogue().keys(), QStringList{u"app_kv"_s});  // no repair either
  EXPECT_TRUE(db->createdSchemaObjects().isEmpty());
  ASSERT_EQ(printed.lines().size(), 1);
  EXPECT_TRUE(printed.lines().first().contains(u"v28 is newer than v27"_s))
      << printed.lines().first().toStdString();
}

}  // namespace
}  // namespace halvoren
