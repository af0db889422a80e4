// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/schema_migration.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/error.h"
#include "foundation/sql/sql_error.h"

#include <QtCore/QSet>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlTableDef;
using foundation::testing::runAsync;

// A file as a client of `version` left it, built from the ladder itself: the tables and indexes of every step
// that brought `version` or earlier, each table without the columns that later steps add. `skip` leaves
// tables out, as a file whose upgrade once went wrong would.
void buildFixture(SqlConnection& c, int version, const QSet<QString>& skip = {}) {
  QSet<QString> laterColumns;  // "table.column"
  for (const MigrationStep& step : SchemaMigration::ladder()) {
    if (step.brings <= version) continue;
    for (const MigrationAction& a : step.actions) {
      if (a.kind == MigrationAction::Kind::addColumn) laterColumns.insert(a.table + u"."_s + a.item);
    }
  }
  auto createTable = [&](const QString& name) {
    if (skip.contains(name)) return;
    const SqlTableDef& current = SchemaMigration::table(name);
    QList<foundation::SqlColumnDef> columns;
    for (const auto& column : current.columns()) {
      if (!laterColumns.contains(name + u"."_s + column.name)) columns.append(column);
    }
    c.execute(SqlTableDef(name, columns, current.primaryKey()).createSql());
  };
  createTable(u"app_kv"_s);
  for (const MigrationStep& step : SchemaMigration::ladder()) {
    if (step.brings > version) continue;
    for (const MigrationAction& a : step.actions) {
      if (a.kind == MigrationAction::Kind::createTable) createTable(a.table);
      const QString indexTable = a.kind == MigrationAction::Kind::createIndex
                                     ? SchemaMigration::index(a.item).table
                                 : a.kind == MigrationAction::Kind::createIndexIfTable ? a.table
                                                                                       : QString();
      if (!indexTable.isEmpty() && !skip.contains(indexTable))
        c.execute(SchemaMigration::index(a.item).createSql);
    }
  }
  c.setUserVersion(version);
}

class SchemaMigrationTest : public testing::DbTestBase {
 protected:
  void expectCurrentSchema() {
    for (const SchemaEntity& e : AppDatabase::declaredSchemaEntities()) {
      if (e.kind != SchemaEntity::Kind::table) continue;
      QStringList declared;
      for (const auto& column : e.tableDef->columns()) declared.append(column.name);
      QStringList stored = columnsOf(e.name());
      std::sort(declared.begin(), declared.end());
      std::sort(stored.begin(), stored.end());
      EXPECT_EQ(stored, declared) << e.name().toStdString();
    }
    EXPECT_EQ(catalogue().size(), 51);
    EXPECT_EQ(storedVersion(), 27);
  }
};

TEST_F(SchemaMigrationTest, OlderFilesReachTheCurrentSchemaStepByStep) {
  struct Case {
    int version;
    QSet<QString> missingTables;
    QStringList repaired;  // what the ladder could not bring and the repair created
  };
  const QList<Case> cases = {
      {1, {}, {}},
      {9,
       {u"songs"_s},
       {u"songs"_s}},  // columns of a missing table are not added; the repair creates it whole
      {12, {u"contacts"_s}, {u"contacts"_s}},
      {13, {}, {}},
      {24, {}, {}},
      {25, {}, {}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.version);
    QFile::remove(file());
    buildFixture(*raw(), tc.version, tc.missingTables);
    auto db = openDatabase();
    expectCurrentSchema();
    EXPECT_EQ(db->createdSchemaObjects(), tc.repaired);
    closeDatabase(db);
  }
}

TEST_F(SchemaMigrationTest, DataWrittenBeforeTheUpgradeSurvivesAndIsBackfilled) {
  {
    auto c = raw();
    buildFixture(*c, 13);
    c->execute(u"INSERT INTO app_kv VALUES ('settings.locale', 'ru', 5)"_s);
    c->execute(
        u"INSERT INTO contacts (local_key, first_name, source, is_synthetic) VALUES "
        u"('w:1', 'Анна', 'WORKSPACE', 1), ('p:2', 'Олег', 'PERSONAL', 0)"_s);
    c->execute(
        u"INSERT INTO chat_messages (chat_id, message_id, sent_at_ms, payload) VALUES "
        u"(1, 1, 10, '{\"content\":\"привет\"}'), (1, 2, 20, '{\"content\":5}'), (1, 3, 30, 'not json')"_s);
    c->execute(u"INSERT INTO songs (slug, title, language, origin) VALUES ('s', 'Song', 'ru', 'LOCAL')"_s);
    c->execute(
        u"INSERT INTO outbox_messages (local_id, chat_id, created_at_ms, payload) VALUES ('l', 1, 1, '{}')"_s);
  }
  auto db = openDatabase();
  expectCurrentSchema();

  auto c = raw();
  auto column = [&](const QString& sql) {
    QList<foundation::SqlValue> values;
    for (const auto& row : c->select(sql)) values.append(row.at(0));
    return values;
  };
  EXPECT_EQ(column(u"SELECT value FROM app_kv WHERE key = 'settings.locale'"_s),
            QList<foundation::SqlValue>{u"ru"_s});
  EXPECT_EQ(column(u"SELECT is_workspace_member FROM contacts ORDER BY local_key"_s),
            (QList<foundation::SqlValue>{qint64(0), qint64(1)}));
  // Only a text "content" of a well-formed payload is taken; the malformed one does not stop the upgrade.
  EXPECT_EQ(column(u"SELECT search_text FROM chat_messages ORDER BY message_id"_s),
            (QList<foundation::SqlValue>{u"привет"_s, {}, {}}));
  EXPECT_EQ(column(u"SELECT author || '|' || title_lower || '|' || summarized_at_ms FROM songs"_s),
            QList<foundation::SqlValue>{u"||0"_s});
  EXPECT_EQ(column(u"SELECT owner_user_id FROM outbox_messages"_s),
            QList<foundation::SqlValue>{foundation::SqlValue()});
  // The queued row without an owner is left for start-up to settle, noted in the file with the version.
  EXPECT_EQ(column(u"SELECT value FROM app_kv WHERE key = 'db.ownerless_queue_pending'"_s),
            QList<foundation::SqlValue>{u"13"_s});
}

TEST_F(SchemaMigrationTest, AFailingStepLeavesTheFileAsItWas) {
  {
    auto c = raw();
    buildFixture(*c, 13);
    // Step 20 cannot create its index while a table holds the name.
    c->execute(u"CREATE TABLE idx_song_set_items_set (x INTEGER)"_s);
  }
  const QMap<QString, QString> before = catalogue();
  const QStringList contactsBefore = columnsOf(u"contacts"_s);

  auto db = AppDatabase::atFile(options());
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      runAsync([&]() -> QCoro::Task<> { co_await db->run([](SqlConnection&) {}); });
      FAIL() << "the open should fail";
    } catch (const foundation::SqlError& e) {
      EXPECT_TRUE(e.message().contains(u"idx_song_set_items_set"_s)) << e.what();
      EXPECT_FALSE(e.isDamagedFile());
    }
  }
  EXPECT_EQ(storedVersion(), 13);
  EXPECT_EQ(catalogue(), before);
  EXPECT_EQ(columnsOf(u"contacts"_s), contactsBefore);
  EXPECT_TRUE(db->createdSchemaObjects().isEmpty());
}

}  // namespace
}  // namespace halvoren
