// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/lists/list_scope_store.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runTask;
using namespace Qt::StringLiterals;

class ListScopeStoreTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, std::make_shared<foundation::FakeClock>());
    store = std::make_shared<ListScopeStore>(kv);
  }
  void put(const QString& key, const QString& value) { runTask(kv->setString(key, value)); }
  void breakKeyValueTable() {
    auto drop = [](foundation::SqlConnection& c) { c.execute(u"DROP TABLE app_kv"_s); };
    runTask(db->run(drop));
  }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<ListScopeStore> store;
};

TEST(ListScopeTest, WireValuesAndKeys) {
  EXPECT_EQ(toWire(ListScope::all), u"ALL"_s);
  EXPECT_EQ(toWire(ListScope::activeWorkspace), u"ACTIVE_WORKSPACE"_s);
  for (ListScope scope : {ListScope::all, ListScope::activeWorkspace})
    EXPECT_EQ(listScopeFromWire(toWire(scope)), scope);
  for (const QString& other : {u""_s, u"all"_s, u"ACTIVE"_s, u" ALL"_s})
    EXPECT_EQ(listScopeFromWire(other), std::nullopt) << other.toStdString();
  EXPECT_EQ(toString(ListScope::activeWorkspace), u"ListScope.activeWorkspace"_s);

  EXPECT_EQ(ListScopeStore::choiceKey(ScopedList::contacts, 12), u"lists.scope.contacts.12"_s);
  EXPECT_EQ(ListScopeStore::defaultKey(ScopedList::chats, 12), u"lists.scope.chats.default.12"_s);
  EXPECT_EQ(ListScopeStore::cacheTag(12, ListScope::activeWorkspace), u"12:ACTIVE_WORKSPACE"_s);
  EXPECT_EQ(ListScopeStore::cacheTag(std::nullopt, ListScope::all), u"-:ALL"_s);
}

TEST_F(ListScopeStoreTest, ChoicesAndDefaultsAreReadPerListAndWorkspaceAndOnlyFromTheirOwnTexts) {
  put(u"lists.scope.chats.12"_s, u"ACTIVE_WORKSPACE"_s);
  put(u"lists.scope.contacts.12"_s, u"ALL"_s);
  put(u"lists.scope.chats.15"_s, u"active_workspace"_s);
  put(u"lists.scope.chats.default.12"_s, u"true"_s);
  put(u"lists.scope.contacts.default.12"_s, u"false"_s);
  put(u"lists.scope.chats.default.15"_s, u"1"_s);

  EXPECT_EQ(runTask(store->readChoice(ScopedList::chats, 12)), ListScope::activeWorkspace);
  EXPECT_EQ(runTask(store->readChoice(ScopedList::contacts, 12)), ListScope::all);
  EXPECT_EQ(runTask(store->readChoice(ScopedList::chats, 15)), std::nullopt) << "not a wire value";
  EXPECT_EQ(runTask(store->readChoice(ScopedList::contacts, 15)), std::nullopt) << "no row";
  EXPECT_EQ(runTask(store->readDefault(ScopedList::chats, 12)), true);
  EXPECT_EQ(runTask(store->readDefault(ScopedList::contacts, 12)), false);
  EXPECT_EQ(runTask(store->readDefault(ScopedList::chats, 15)), std::nullopt) << "neither true nor false";
  EXPECT_EQ(runTask(store->readDefault(ScopedList::contacts, 15)), std::nullopt) << "no row";
}

TEST_F(ListScopeStoreTest, TheChatsCacheTagTellsAnotherWorkspaceOrScopeApart) {
  EXPECT_EQ(runTask(store->readChatsCacheTag()), std::nullopt);
  runTask(store->saveChatsCacheTag(ListScopeStore::cacheTag(12, ListScope::all)));
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.chats.cache"_s)), u"12:ALL"_s);
  const std::optional<QString> stored = runTask(store->readChatsCacheTag());
  EXPECT_EQ(stored, ListScopeStore::cacheTag(12, ListScope::all));
  EXPECT_NE(stored, ListScopeStore::cacheTag(12, ListScope::activeWorkspace));
  EXPECT_NE(stored, ListScopeStore::cacheTag(15, ListScope::all));
  EXPECT_NE(stored, ListScopeStore::cacheTag(std::nullopt, ListScope::all));
}

TEST_F(ListScopeStoreTest, AFailingKeyValueTableIsPrintedAndReadsAsNoRow) {
  put(u"lists.scope.chats.12"_s, u"ALL"_s);
  put(u"lists.scope.chats.cache"_s, u"12:ALL"_s);
  breakKeyValueTable();
  foundation::DebugPrintCapture capture;

  EXPECT_EQ(runTask(store->readChoice(ScopedList::chats, 12)), std::nullopt);
  EXPECT_EQ(runTask(store->readDefault(ScopedList::chats, 12)), std::nullopt);
  EXPECT_EQ(runTask(store->readChatsCacheTag()), std::nullopt);
  runTask(store->saveChatsCacheTag(u"12:ACTIVE_WORKSPACE"_s));

  const QStringList& lines = capture.lines();
  ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines[0].startsWith(u"[list-scope] choice read failed: "_s)) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(u"[list-scope] default read failed: "_s)) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(u"[list-scope] cache tag read failed: "_s)) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith(u"[list-scope] cache tag write failed: "_s)) << lines[3].toStdString();
  EXPECT_GT(lines[3].size(), QString(u"[list-scope] cache tag write failed: "_s).size()) << "names the error";
}

}  // namespace
}  // namespace halvoren
