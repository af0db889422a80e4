// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_row_cache.h"
#include "app/features/chat/data/chat_list_page.h"

#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

class ChatRowCacheTest : public testing::ChatRepositoryTestBase {
 protected:
  static Json listReply(const std::vector<Json>& rows, bool hasMore = false) {
    Json data = Json::array();
    for (const auto& r : rows) data.push_back(r);
    return paged(std::move(data), {{"hasMore", hasMore}, {"cursor", "next"}});
  }
  ChatListPage list(ChatListRequest request = {}) { return await(repo->listChats(7, std::move(request))); }
  static QList<qint64> idsOf(const QList<ChatListItem>& items) {
    QList<qint64> ids;
    for (const auto& i : items) ids.append(i.id);
    return ids;
  }
  void seedRows(const std::vector<Json>& rows) {
    transport->enqueue(ok(listReply(rows)));
    list();
  }
};

TEST_F(ChatRowCacheTest, OnlyTheMainFirstPageIsCachedAndItsSearchTextIsSentFromTwoCharacters) {
  struct Case {
    const char* what;
    ChatListRequest request;
    QString query;
    bool cached;
  };
  const Case cases[] = {
      {"the main first page", {}, u"size=30&archived=false"_s, true},
      {"a one-character search", {.query = u" a "_s}, u"size=30&archived=false"_s, true},
      {"a two-character search", {.query = u" ab "_s}, u"size=30&archived=false&q=ab"_s, false},
      {"an empty id list", {.ids = QList<qint64>{}}, u"size=30&archived=false"_s, false},
      {"an id list", {.ids = QList<qint64>{3, 4}}, u"size=30&archived=false&ids=3&ids=4"_s, false},
      {"a later page", {.cursor = u"c1"_s}, u"cursor=c1&size=30&archived=false"_s, false},
      {"the archive", {.archived = true}, u"size=30&archived=true"_s, false},
      {"a scope",
       {.scope = ListScope::activeWorkspace, .size = 10},
       u"size=10&archived=false&scope=ACTIVE_WORKSPACE"_s,
       true},
  };
  qint64 chat = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    snapshot.reset();
    ++chat;
    transport->enqueue(ok(listReply({row(chat, "GROUP")})));
    const ChatListPage page = list(c.request);
    EXPECT_EQ(request().url.query(QUrl::FullyEncoded), c.query);
    EXPECT_EQ(idsOf(page.items), QList<qint64>{chat});
    EXPECT_EQ(page.nextCursor, u"next"_s);
    EXPECT_EQ(cachedChatIds().contains(chat), c.cached);
    EXPECT_EQ(snapshot.has_value(), c.cached) << "the unread snapshot follows the cached page";
  }
}

TEST_F(ChatRowCacheTest, WhatIsListedCachedAndCountedForUnread) {
  Json discussion = row(5, "GROUP");
  discussion["discussionForChatId"] = 4;
  Json silentPersonal = row(6, "PERSONAL", -1);
  Json saved = row(7, "PERSONAL", -1);
  saved["savedSelf"] = true;
  Json unreadGroup = row(8, "GROUP", 30);
  unreadGroup["unreadCount"] = 4;
  Json emptyGroup = row(9, "GROUP", -1);  // sorts by its creation time, last
  transport->enqueue(
      ok(listReply({unreadGroup, discussion, silentPersonal, saved, emptyGroup, row(10, "PERSONAL", 20)})));
  const ChatListPage page = list();

  EXPECT_EQ(idsOf(page.items), (QList<qint64>{8, 7, 9, 10}));
  EXPECT_EQ(cachedChatIds(), (QList<qint64>{8, 10, 9, 7, 6}))
      << "a discussion chat is neither listed nor cached";
  EXPECT_EQ(snapshot, (QHash<qint64, qint64>{{8, 4}, {7, 0}, {9, 0}, {10, 0}}));
  EXPECT_EQ(cachedRow(9)->lastMessageAtMs,
            foundation::DateTime::parse(u"2026-01-01T00:00:00.000Z"_s).millisecondsSinceEpoch());
  EXPECT_EQ(idsOf(await(repo->readCachedChats(7))), (QList<qint64>{8, 10, 9, 7}))
      << "the silent personal chat is cached but not shown";

  // A first page with no chats empties the table.
  transport->enqueue(ok(listReply({})));
  list();
  EXPECT_TRUE(cachedChatIds().isEmpty());
}

TEST_F(ChatRowCacheTest, CommonChatsKeepSilentPersonalChatsAndTouchNoCache) {
  Json discussion = row(5, "CHANNEL");
  discussion["discussionForChatId"] = 4;
  transport->enqueue(ok(listReply({row(6, "PERSONAL", -1), discussion, row(3, "GROUP")})));
  const ChatListPage page = await(repo->listCommonChats(42, 7));
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/common-with/42"_s);
  EXPECT_EQ(request().url.query(), u"size=20"_s);
  EXPECT_EQ(idsOf(page.items), (QList<qint64>{6, 3}));
  EXPECT_TRUE(cachedChatIds().isEmpty());
}

TEST_F(ChatRowCacheTest, AnUndecodableRowIsSkippedOnItsOwn) {
  seedRows({row(1, "GROUP", 1), row(2, "GROUP", 2)});
  foundation::testing::runTask(
      chatsDao->upsertAll({AppChatsCompanion::insert(u"{\"id\":3}"_s, {.id = 3})}, chatsDao->ticket()));
  EXPECT_EQ(idsOf(await(repo->readCachedChats(7))), (QList<qint64>{2, 1}));
}

// A long list is decoded in slices side by side: it still reads newest first, and an undecodable row is
// skipped wherever it falls, the first slice, a later one or the last.
TEST_F(ChatRowCacheTest, ALongListReadsInOrderWithItsUndecodableRowsSkipped) {
  constexpr int kRows = 600;
  std::vector<Json> rows;
  QList<qint64> newestFirst;
  for (int i = 1; i <= kRows; ++i) {
    rows.push_back(row(i, "GROUP", i));
    newestFirst.prepend(i);
  }
  seedRows(rows);
  QList<AppChatsCompanion> broken;
  const foundation::DateTime base = foundation::DateTime::utc(2026, 3, 1, 9);
  for (const int minute : {kRows, 450, 300, 150, 1}) {
    broken.append(AppChatsCompanion::insert(
        u"{\"id\":"_s + QString::number(10000 + minute) + u"}"_s,
        {.id = 10000 + minute,
         .lastMessageAtMs = (base + std::chrono::minutes(minute)).millisecondsSinceEpoch()}));
  }
  foundation::testing::runTask(chatsDao->upsertAll(broken, chatsDao->ticket()));
  EXPECT_EQ(idsOf(await(repo->readCachedChats(7))), newestFirst);
}

TEST_F(ChatRowCacheTest, ZeroingTheUnreadCountRewritesOnlyThatKey) {
  Json unread = row(1, "GROUP", 1);
  unread["unreadCount"] = 3;
  seedRows({unread, row(2, "GROUP", 2)});
  const ChatListEntity before = *cachedRow(1);
  clock->advance(std::chrono::hours(1));
  await(repo->patchCachedUnread(1));
  const ChatListEntity after = *cachedRow(1);
  EXPECT_EQ(foundation::parseJson(after.payload.toUtf8())["unreadCount"], 0);
  EXPECT_EQ(after.syncedAtMs, before.syncedAtMs);
  EXPECT_EQ(after.lastMessageAtMs, before.lastMessageAtMs);
  Json expected = foundation::parseJson(before.payload.toUtf8());
  expected["unreadCount"] = 0;
  EXPECT_EQ(foundation::parseJson(after.payload.toUtf8()), expected);

  // A row whose unread count is absent gets 0 written.
  const QString withoutKey =
      u"{\"id\":2,\"type\":\"GROUP\",\"participants\":[],\"canPostMessage\":true,"
      u"\"crossChurch\":false,\"createdAt\":\"2026-01-01T00:00:00.000Z\"}"_s;
  foundation::testing::runTask(
      chatsDao->upsertAll({AppChatsCompanion::insert(withoutKey, {.id = 2})}, chatsDao->ticket()));
  await(repo->patchCachedUnread(2));
  EXPECT_EQ(foundation::parseJson(cachedRow(2)->payload.toUtf8())["unreadCount"], 0);
  await(repo->patchCachedUnread(404));
}

TEST_F(ChatRowCacheTest, APeerProfileChangeReachesEveryCachedRowOfThatUser) {
  seedRows({row(1, "GROUP", 1), row(2, "PERSONAL", 2)});
  await(repo->patchCachedPeerAvatar(u"https://cdn.example.com/b.png"_s, std::nullopt, std::nullopt, 8,
                                    std::nullopt));
  for (qint64 chat : {1, 2}) {
    const Json boris = foundation::parseJson(cachedRow(chat)->payload.toUtf8())["participants"][1];
    EXPECT_EQ(boris["avatarUrl"], "https://cdn.example.com/b.png");
    EXPECT_EQ(boris["firstName"], "Boris") << "no first name: only the avatar changes";
  }
  await(repo->patchCachedPeerAvatar(std::nullopt, u"Борис"_s, u"Петров"_s, 8, std::nullopt));
  const Json boris = foundation::parseJson(cachedRow(1)->payload.toUtf8())["participants"][1];
  EXPECT_TRUE(boris["avatarUrl"].is_null());
  EXPECT_EQ(boris["firstName"], "Борис");
  EXPECT_EQ(boris["lastName"], "Петров");
  EXPECT_TRUE(boris["username"].is_null());
  const Json ann = foundation::parseJson(cachedRow(1)->payload.toUtf8())["participants"][0];
  EXPECT_EQ(ann, user(7, "Ann"));
  const QList<ChatListItem> shown = await(repo->readCachedChats(7));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].title(), u"Борис Петров"_s) << "the personal chat takes the peer's new name";
}

}  // namespace
}  // namespace halvoren
