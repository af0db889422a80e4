// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_folders_store.h"

#include "app/features/chat/data/chat_folders_test_support.h"
#include "app/features/chat/domain/folders/chat_folder_format_error.h"

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::SqlConnection;
using namespace Qt::StringLiterals;

class ChatFoldersStoreTest : public testing::ChatFoldersTestBase {};

TEST_F(ChatFoldersStoreTest, FoldersReadBackFromTheirRowsInPositionOrder) {
  ChatFolderDef family = folder(u"family"_s);
  family.title = u"Семья"_s;
  family.iconKey = u"heart"_s;
  family.position = 1;
  family.rules.includePersonal = family.rules.hideMuted = true;
  family.alwaysChatIds = {3, -9007199254740993};
  family.neverChatIds = {};
  ChatFolderDef all = builtInAllChatsFolder();
  seedFolders({family, all});
  EXPECT_EQ(stored(), (QList<ChatFolderDef>{all, family}));

  // Rows written by hand: blanks around ids are trimmed, pieces that are not integers skipped, bad rules
  // read as none, an unknown kind as custom.
  auto write = [](SqlConnection& c) {
    c.execute(
        u"INSERT INTO chat_folders (id, kind, title, icon_key, position, rules, always_chat_ids, "
        u"never_chat_ids) VALUES ('hand', 'ODD', NULL, NULL, 2, 'nope', ' 4, x,,5 ', '')"_s);
  };
  run([&]() -> QCoro::Task<> { co_await db->run(write); });
  ChatFolderDef hand = folder(u"hand"_s);
  hand.position = 2;
  hand.alwaysChatIds = {4, 5};
  EXPECT_EQ(stored().last(), hand);
}

TEST_F(ChatFoldersStoreTest, APulledSetIsNotStoredWhileEditsAreQueued) {
  seedFolders({folder(u"local"_s)});
  seedQueue({ChatFolderOp::remove(u"x"_s)});
  EXPECT_FALSE(run([&]() { return store->savePulledSet({folder(u"server"_s)}, store->session()); }));
  EXPECT_EQ(idsOf(stored()), QStringList{u"local"_s});
  EXPECT_TRUE(run([&]() { return store->savePending(store->session()); }));
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
  EXPECT_TRUE(run([&]() { return store->savePulledSet({folder(u"server"_s)}, store->session()); }));
  EXPECT_EQ(idsOf(stored()), QStringList{u"server"_s});
}

TEST_F(ChatFoldersStoreTest, TheSetMarkOnlyMovesForward) {
  const DateTime t1 = DateTime::utc(2026, 3, 1, 12);
  const DateTime t2 = DateTime::utc(2026, 3, 1, 13);
  EXPECT_EQ(run([&]() { return store->loadSetMark(); }), std::nullopt);
  EXPECT_TRUE(run([&]() { return store->saveSetMark(t2, store->session()); }));
  EXPECT_TRUE(run([&]() { return store->saveSetMark(t1, store->session()); }));  // older: kept, still true
  EXPECT_EQ(run([&]() { return store->loadSetMark(); }), std::optional<DateTime>(t2));
  // The same instant given in local time is no later.
  EXPECT_TRUE(run([&]() { return store->saveSetMark(t2.toLocal(), store->session()); }));
  EXPECT_EQ(kvValue(ChatFoldersStore::setMarkKey), std::optional<QString>(t2.toIso8601String()));
  setKv(ChatFoldersStore::setMarkKey, u"yesterday"_s);
  EXPECT_EQ(run([&]() { return store->loadSetMark(); }), std::nullopt);
  EXPECT_TRUE(run([&]() { return store->saveSetMark(t1, store->session()); }));  // unreadable mark: replaced
  EXPECT_EQ(run([&]() { return store->loadSetMark(); }), std::optional<DateTime>(t1));
}

TEST_F(ChatFoldersStoreTest, EnqueueMergesAndRemovalOfSentOperationsDropsTheEntryWhenEmpty) {
  const auto session = store->session();
  run([&]() { return store->enqueue(ChatFolderOp::upsert(folder(u"A"_s)), session); });
  run([&]() { return store->enqueue(ChatFolderOp::reorder({u"A"_s}), session); });
  const auto queued = run([&]() { return store->enqueue(ChatFolderOp::upsert(folder(u"A"_s)), session); });
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->size(), 2);
  EXPECT_EQ(queue(), *queued);
  EXPECT_EQ((QList<qint64>{queued->at(0).seq, queued->at(1).seq}), (QList<qint64>{2, 3}));

  const auto rest = run([&]() { return store->removeSent({2}, session); });
  ASSERT_TRUE(rest);
  EXPECT_EQ(rest->size(), 1);
  EXPECT_EQ(run([&]() { return store->removeSent({3}, session); }),
            std::optional<QList<ChatFolderOp>>(QList<ChatFolderOp>{}));
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
}

TEST_F(ChatFoldersStoreTest, ClearMakesEarlierSessionsStaleAndKeepsTheDisplayPreferences) {
  const auto before = store->session();
  seedFolders({folder(u"a"_s)});
  seedQueue({ChatFolderOp::remove(u"a"_s)});
  EXPECT_TRUE(run([&]() { return store->saveSelectedFolderId(u"a"_s, before); }));
  EXPECT_TRUE(run([&]() { return store->saveSetMark(DateTime::utc(2026), before); }));
  EXPECT_TRUE(run([&]() {
    return store->saveDisplayPrefs({{ChatFoldersStore::displayCompactKey, u"true"_s},
                                    {ChatFoldersStore::displayUnreadCountersKey, u"false"_s}},
                                   before);
  }));

  run([&]() { return store->clear(); });
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
  EXPECT_EQ(kvValue(ChatFoldersStore::setMarkKey), std::nullopt);
  EXPECT_EQ(run([&]() { return store->loadSelectedFolderId(); }), std::nullopt);
  EXPECT_EQ(kvValue(ChatFoldersStore::displayCompactKey), std::optional<QString>(u"true"_s));
  EXPECT_EQ(kvValue(ChatFoldersStore::displayUnreadCountersKey), std::optional<QString>(u"false"_s));

  // Every guarded write of the old session now writes nothing and says so.
  EXPECT_FALSE(run([&]() { return store->save({folder(u"late"_s)}, before); }));
  EXPECT_EQ(run([&]() { return store->enqueue(ChatFolderOp::remove(u"late"_s), before); }), std::nullopt);
  EXPECT_FALSE(run([&]() { return store->saveSetMark(DateTime::utc(2027), before); }));
  EXPECT_FALSE(run([&]() { return store->saveSelectedFolderId(u"late"_s, before); }));
  EXPECT_FALSE(run([&]() {
    return store->saveDisplayPrefs({{ChatFoldersStore::displayCompactKey, std::nullopt}}, before);
  }));
  EXPECT_FALSE(
      run([&]() { return store->restoreServerSet({folder(u"late"_s)}, DateTime::utc(2027), before); }));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(kvValue(kChatFolderQueueKey), std::nullopt);
  EXPECT_EQ(kvValue(ChatFoldersStore::displayCompactKey), std::optional<QString>(u"true"_s));
  // A session taken after the clear writes again.
  EXPECT_TRUE(run([&]() { return store->save({folder(u"new"_s)}, store->session()); }));
  EXPECT_EQ(idsOf(stored()), QStringList{u"new"_s});
}

TEST_F(ChatFoldersStoreTest, TheDisplayPreferencesReadBackOnlyTheKeysThatAreSet) {
  EXPECT_TRUE(run([&]() { return store->readDisplayPrefs(); }).isEmpty());
  setKv(ChatFoldersStore::selectedKey, u"a"_s);
  EXPECT_TRUE(run([&]() {
    return store->saveDisplayPrefs({{ChatFoldersStore::displayCompactKey, u"true"_s},
                                    {ChatFoldersStore::displayUnreadCountersKey, u"false"_s},
                                    {ChatFoldersStore::displayUnreadFolderKey, std::nullopt}},
                                   store->session());
  }));
  const QMap<QString, QString> expected = {{ChatFoldersStore::displayCompactKey, u"true"_s},
                                           {ChatFoldersStore::displayUnreadCountersKey, u"false"_s}};
  EXPECT_EQ(run([&]() { return store->readDisplayPrefs(); }), expected)
      << "the selected folder is no display key";

  EXPECT_TRUE(run([&]() {
    return store->saveDisplayPrefs({{ChatFoldersStore::displayCompactKey, std::nullopt}}, store->session());
  }));
  const QMap<QString, QString> afterRemoval = {{ChatFoldersStore::displayUnreadCountersKey, u"false"_s}};
  EXPECT_EQ(run([&]() { return store->readDisplayPrefs(); }), afterRemoval);
}

TEST_F(ChatFoldersStoreTest, AQueueOfTheWrongShapeFailsItsReaders) {
  setKv(kChatFolderQueueKey, uR"([{"seq":"one","op":"delete","id":"a"}])"_s);
  EXPECT_THROW(run([&]() { return store->loadPending(); }), ChatFolderFormatError);
  EXPECT_THROW(run([&]() { return store->enqueue(ChatFolderOp::remove(u"b"_s), store->session()); }),
               ChatFolderFormatError);
  // The failed enqueue changed nothing.
  EXPECT_EQ(kvValue(kChatFolderQueueKey),
            std::optional<QString>(uR"([{"seq":"one","op":"delete","id":"a"}])"_s));
}

}  // namespace
}  // namespace halvoren
