// ctest-label: realtime (the local database answers from its own thread)
// The generated table classes on a real schema: integrity checks, insert forms, upserts and the row and
// companion forms, through a plain connection on the test thread.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/schema_migration.h"
#include "app/core/storage/db/tables/app_chat_folders.h"
#include "app/core/storage/db/tables/app_chat_media_cache.h"
#include "app/core/storage/db/tables/app_chat_messages.h"
#include "app/core/storage/db/tables/app_chats.h"
#include "app/core/storage/db/tables/app_contacts.h"
#include "app/core/storage/db/tables/app_kv.h"
#include "app/core/storage/db/tables/app_song_arrangements.h"
#include "app/core/storage/db/tables/app_song_audio.h"
#include "app/core/storage/db/tables/app_song_sets.h"
#include "app/core/storage/db/tables/app_task_ops.h"
#include "app/core/storage/db/tables/app_task_project_members.h"
#include "app/core/storage/db/tables/app_tasks.h"
#include "app/core/storage/db/tables/media_cache_objects.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_error.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::SqlConnection;
using foundation::SqlError;
using foundation::SqlInvalidDataError;
using foundation::SqlValue;

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_.open(u":memory:"_s);
    SchemaMigration::createSchema(c_);
  }
  qint64 count(const QString& table) {
    return c_.select(u"SELECT count(*) FROM "_s + table)[0].at(0).toInt64();
  }

  std::shared_ptr<AppDatabase> db_ = AppDatabase::atFile();  // descriptors only; never opened
  SqlConnection c_;
};

TEST_F(TablesTest, AnInsertWithoutARequiredFieldNamesItAndWritesNothing) {
  struct Case {
    QString table;
    QString missing;
    std::function<void(bool inserting)> write;
  };
  const QList<Case> cases = {
      {u"app_kv"_s, u"updatedAt"_s,
       [&](bool ins) {
         ins ? (void)c_.insert(db_->appKv(), AppKvCompanion{.key = u"k"_s, .value = u"v"_s})
             : (void)c_.update(db_->appKv(), AppKvCompanion{.value = u"v"_s}, {});
       }},
      {u"contacts"_s, u"firstName"_s,
       [&](bool ins) {
         ins ? (void)c_.insert(db_->appContacts(),
                               AppContactsCompanion{.localKey = u"p:1"_s, .source = u"S"_s})
             : (void)c_.update(db_->appContacts(), AppContactsCompanion{.source = u"S"_s}, {});
       }},
      {u"chats"_s, u"payload"_s,
       [&](bool ins) {
         ins ? (void)c_.insert(db_->appChats(), AppChatsCompanion{.id = 1})
             : (void)c_.update(db_->appChats(), AppChatsCompanion{.syncedAtMs = 1}, {});
       }},
      {u"chat_messages"_s, u"sentAtMs"_s,
       [&](bool ins) {
         AppChatMessagesCompanion m{.chatId = 1, .messageId = 2, .payload = u"{}"_s};
         ins ? (void)c_.insert(db_->appChatMessages(), m) : (void)c_.update(db_->appChatMessages(), m, {});
       }},
      {u"task_project_members"_s, u"role"_s,
       [&](bool ins) {
         AppTaskProjectMembersCompanion m{
             .workspaceId = u"7"_s, .id = 1, .projectId = 2, .userId = 3, .payload = u"{}"_s};
         ins ? (void)c_.insert(db_->appTaskProjectMembers(), m)
             : (void)c_.update(db_->appTaskProjectMembers(), m, {});
       }},
      {u"song_arrangements"_s, u"body"_s,
       [&](bool ins) {
         AppSongArrangementsCompanion a{.songSlug = u"s"_s, .scope = u"WORKSPACE"_s};
         ins ? (void)c_.insert(db_->appSongArrangements(), a)
             : (void)c_.update(db_->appSongArrangements(), a, {});
       }},
      {u"chat_folders"_s, u"rules"_s,
       [&](bool ins) {
         AppChatFoldersCompanion f{.id = u"f"_s, .kind = u"CUSTOM"_s, .position = 0};
         ins ? (void)c_.insert(db_->appChatFolders(), f) : (void)c_.update(db_->appChatFolders(), f, {});
       }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.table.toStdString());
    try {
      tc.write(true);
      ADD_FAILURE() << "the insert should be refused";
    } catch (const SqlInvalidDataError& e) {
      EXPECT_TRUE(e.message().contains(tc.missing + u": is required but was not present"_s)) << e.what();
    }
    EXPECT_EQ(count(tc.table), 0);
    EXPECT_NO_THROW(tc.write(false));  // an update may leave it out
  }
}

TEST_F(TablesTest, InsertFormsReadBackWithTheirDefaults) {
  c_.insert(db_->appTasks(), AppTasksCompanion::insert(u"7"_s, u"l:1"_s, u"{}"_s, u"Task"_s, u"NEW"_s));
  const auto tasks = c_.selectRows(db_->appTasks());
  ASSERT_EQ(tasks.size(), 1);
  EXPECT_EQ(tasks[0], (TaskEntity{.workspaceId = u"7"_s,
                                  .localKey = u"l:1"_s,
                                  .payload = u"{}"_s,
                                  .title = u"Task"_s,
                                  .status = u"NEW"_s,
                                  .scopeType = u"NONE"_s}));

  c_.insert(db_->appTaskOps(),
            AppTaskOpsCompanion::insert(u"op"_s, u"7"_s, u"l:1"_s, u"createTask"_s, u"{}"_s, 5));
  const auto op = c_.selectRows(db_->appTaskOps()).first();
  EXPECT_EQ(op.status, u"pending"_s);
  EXPECT_EQ(op.attempts, 0);
  EXPECT_EQ(op.lastErrorCode, std::nullopt);

  c_.insert(db_->appChatMediaCache(), AppChatMediaCacheCompanion::insert(1, 2, 3, 4, 5, u"{}"_s));
  EXPECT_EQ(c_.selectRows(db_->appChatMediaCache()).first().scope, u"media"_s);

  // The contacts insert form always writes is_deleted 0 and synced_at_ms 0, also over a row deleted locally.
  c_.insert(
      db_->appContacts(),
      AppContactsCompanion{
          .localKey = u"p:1"_s, .firstName = u"A"_s, .source = u"S"_s, .isDeleted = true, .syncedAtMs = 99});
  c_.insert(db_->appContacts(),
            AppContactsCompanion::insert(u"p:1"_s, u"Анна"_s, u"S"_s, {.isFavorite = true}),
            foundation::InsertMode::orReplace);
  const auto contact = c_.selectRows(db_->appContacts()).first();
  EXPECT_FALSE(contact.isDeleted);
  EXPECT_EQ(contact.syncedAtMs, 0);
  EXPECT_TRUE(contact.isFavorite);
  EXPECT_EQ(contact.lastName, std::nullopt);
}

TEST_F(TablesTest, UpsertLeavesAbsentColumnsAndWritesExplicitNulls) {
  c_.insert(db_->appContacts(),
            AppContactsCompanion::insert(u"p:1"_s, u"Анна"_s, u"S"_s,
                                         {.lastName = u"Петрова"_s, .phone = u"+7 900"_s}));
  c_.upsert(db_->appContacts(),
            AppContactsCompanion{
                .localKey = u"p:1"_s, .firstName = u"Аня"_s, .lastName = std::nullopt, .source = u"S"_s});
  const auto contact = c_.selectRows(db_->appContacts()).first();
  EXPECT_EQ(contact.firstName, u"Аня"_s);
  EXPECT_EQ(contact.lastName, std::nullopt);  // present NULL: written
  EXPECT_EQ(contact.phone, u"+7 900"_s);      // absent: kept

  // app_kv: a plain insert of an existing key fails; the insert-or-update replaces value and updated_at.
  c_.insert(db_->appKv(), AppKvCompanion::insert(u"settings.locale"_s, u"en"_s, 1));
  try {
    c_.insert(db_->appKv(), AppKvCompanion::insert(u"settings.locale"_s, u"ru"_s, 2));
    ADD_FAILURE() << "the key exists";
  } catch (const SqlError& e) {
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
  }
  c_.upsert(db_->appKv(), AppKvCompanion::insert(u"settings.locale"_s, u"ru"_s, 2));
  EXPECT_EQ(c_.selectRows(db_->appKv()), (QList<AppKvEntry>{{u"settings.locale"_s, u"ru"_s, 2}}));
}

TEST_F(TablesTest, ConstraintsOfTheSchemaHold) {
  // A boolean outside 0 and 1 violates its CHECK.
  EXPECT_THROW(
      c_.execute(
          u"INSERT INTO small_groups (workspace_id, id, name, payload, is_pinned) VALUES ('7', 1, 'g', '{}', 2)"_s),
      SqlError);
  // Media cache ids are never handed out again, and cache keys are unique.
  auto object = [](const QString& key) {
    return MediaCacheObjectsCompanion::insert(u"https://cdn/x"_s, key, u"x"_s, 100);
  };
  const qint64 first = c_.insert(db_->mediaCacheObjects(), object(u"a"_s));
  EXPECT_THROW(c_.insert(db_->mediaCacheObjects(), object(u"a"_s)), SqlError);
  c_.deleteWhere(db_->mediaCacheObjects());
  EXPECT_GT(c_.insert(db_->mediaCacheObjects(), object(u"b"_s)), first);
  // A row-id key left out is assigned by SQLite.
  EXPECT_GT(c_.insert(db_->appSongAudio(), AppSongAudioCompanion::insert(u"s"_s, u"Demo"_s)), 0);
}

TEST_F(TablesTest, RowAndCompanionForms) {
  const auto kv = AppKvCompanion{.key = u"a"_s, .value = u"b"_s};
  EXPECT_EQ(
      kv.toString(),
      u"AppKvCompanion(key: Value(a), value: Value(b), updatedAt: Value.absent(), rowid: Value.absent())"_s);
  EXPECT_EQ(kv, (AppKvCompanion{.key = u"a"_s, .value = u"b"_s, .rowid = 5}));  // rowid never counts
  EXPECT_EQ(qHash(kv), qHash(AppKvCompanion{.key = u"a"_s, .value = u"b"_s}));
  EXPECT_NE(kv, (AppKvCompanion{.key = u"a"_s, .value = u"b"_s, .updatedAt = 1}));

  c_.insert(db_->mediaCacheObjects(), MediaCacheObjectsCompanion::insert(u"u"_s, u"k"_s, u"p"_s, 9));
  const MediaCacheObject object = c_.selectRows(db_->mediaCacheObjects()).first();
  EXPECT_EQ(
      object.toJson().dump(),
      R"({"id":1,"url":"u","cacheKey":"k","relativePath":"p","validTill":9,"eTag":null,"length":null,"touched":null})");
  EXPECT_EQ(object.columnMap().columns(),
            (QStringList{u"id"_s, u"url"_s, u"cache_key"_s, u"relative_path"_s, u"valid_till"_s}));
  EXPECT_EQ(
      object.toString(),
      u"MediaCacheObject(id: 1, url: u, cacheKey: k, relativePath: p, validTill: 9, eTag: null, length: null, touched: null)"_s);
  EXPECT_EQ(qHash(object), qHash(MediaCacheObject(object)));

  // The musicalKey field lives in the column "key".
  c_.insert(db_->appSongArrangements(),
            AppSongArrangementsCompanion::insert(u"s"_s, u"WORKSPACE"_s, u"[G]Amen"_s,
                                                 {.id = 4, .musicalKey = u"G"_s}));
  EXPECT_EQ(c_.select(u"SELECT key FROM song_arrangements"_s)[0].at(0), SqlValue(u"G"_s));
  const auto arrangement = c_.selectRows(db_->appSongArrangements()).first();
  EXPECT_EQ(arrangement.toJson()["musicalKey"], "G");
  EXPECT_TRUE(arrangement.columnMap().contains(u"key"_s));
}

TEST_F(TablesTest, RowsConvertToCompanionsAndMessagesCopy) {
  const SongSetEntity unknownRight{.id = 1, .sortMs = 2, .payload = u"{}"_s};
  EXPECT_TRUE(unknownRight.toCompanion().canEdit.isAbsent());
  const SongSetEntity readOnly{.id = 1, .sortMs = 2, .payload = u"{}"_s, .canEdit = false};
  EXPECT_EQ(readOnly.toCompanion().canEdit, ColumnValue<bool>(false));
  c_.insert(db_->appSongSets(), readOnly.toCompanion());
  EXPECT_EQ(c_.selectRows(db_->appSongSets()), QList<SongSetEntity>{readOnly});

  const auto message =
      AppChatMessagesCompanion{.chatId = 1, .messageId = 2, .sentAtMs = 3, .payload = u"{}"_s, .rowid = 8};
  const auto copy = message.copyWith({.searchText = ColumnValue<QString>(u"hi"_s)});
  EXPECT_EQ(copy.searchText, ColumnValue<QString>(u"hi"_s));
  EXPECT_TRUE(copy.rowid.isAbsent());
  auto withoutSearch = copy.columnMap().entries();
  withoutSearch.removeIf([](const auto& e) { return e.first == u"search_text"_s; });
  EXPECT_EQ(withoutSearch, message.columnMap().entries());
}

}  // namespace
}  // namespace halvoren
