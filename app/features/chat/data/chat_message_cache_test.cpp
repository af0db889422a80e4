// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/chat_message_cache.h"

#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/data/message_history_page.h"
#include "halvoren_api/model/messages_models.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChatMessageCacheTest : public testing::ChatRepositoryTestBase {
 protected:
  MessageHistoryPage load(qint64 chatId, std::optional<QString> cursor = std::nullopt,
                          std::optional<qint64> threadRoot = std::nullopt) {
    return await(repo->loadHistory(chatId, 7, cursor, threadRoot));
  }
  // Messages id..id+count-1, one a minute from `firstMinute`, newest first.
  static std::vector<Json> series(qint64 firstId, int count, int firstMinute, qint64 chatId = 1) {
    std::vector<Json> out;
    for (int i = count - 1; i >= 0; --i) out.push_back(message(firstId + i, firstMinute + i, "m", chatId));
    return out;
  }
  static QList<qint64> idRange(qint64 newest, qint64 oldest) {
    QList<qint64> ids;
    for (qint64 id = newest; id >= oldest; --id) ids.append(id);
    return ids;
  }
};

TEST_F(ChatMessageCacheTest, AFirstPageIsMappedAndCachedAsTheServerSentIt) {
  Json withPhoto = message(2, 2, "photo");
  withPhoto["attachments"] = Json::array({attachment(5)});
  transport->enqueue(ok(historyPage({withPhoto, message(1, 1)}, true, "c-2")));
  const MessageHistoryPage page = load(1);

  ASSERT_EQ(page.messages.size(), 2);
  EXPECT_EQ(page.messages[0].localId, u"srv-2"_s);
  EXPECT_TRUE(page.messages[0].isMine) << "sent by the reader";
  EXPECT_EQ(page.nextCursor, u"c-2"_s);
  EXPECT_TRUE(page.hasMore);
  EXPECT_EQ(request().url.path(), u"/api/v1/chats/1/messages"_s);
  EXPECT_EQ(request().url.query(QUrl::FullyEncoded), u"size=50"_s);

  EXPECT_EQ(cachedIds(1), (QList<qint64>{2, 1}));
  EXPECT_EQ(api::MessageResponse::fromJson(cachedPayload(1, 2)), api::MessageResponse::fromJson(withPhoto))
      << "the cache keeps the server's own message";
  const QList<ChatMessage> cached = await(repo->readCachedMessages(1, 8));
  ASSERT_EQ(cached.size(), 2);
  EXPECT_EQ(cached[0].id, 2);
  EXPECT_EQ(cached[1].content, page.messages[1].content);
  EXPECT_FALSE(cached[0].isMine);
  EXPECT_TRUE(await(repo->readCachedMessages(1, 7))[0].isMine) << "ownership follows the reader";
}

TEST_F(ChatMessageCacheTest, RepliesWithoutDataOrCursorGiveEmptyOrOpenPages) {
  transport->enqueue(empty());
  const MessageHistoryPage none = load(1);
  EXPECT_TRUE(none.messages.isEmpty());
  EXPECT_EQ(none.nextCursor, std::nullopt);
  EXPECT_FALSE(none.hasMore);

  transport->enqueue(ok(historyPage({message(1, 1)}, true)));
  const MessageHistoryPage open = load(1);
  EXPECT_TRUE(open.hasMore);
  EXPECT_EQ(open.nextCursor, std::nullopt);
}

TEST_F(ChatMessageCacheTest, OlderAndThreadPagesLeaveTheCacheButStillEvictDeletedMedia) {
  struct Case {
    const char* what;
    std::optional<QString> cursor;
    std::optional<qint64> threadRoot;
    QString query;
  };
  const Case cases[] = {
      {"an older page", u"c/1?x"_s, std::nullopt, u"cursor=c%2F1%3Fx&size=50"_s},
      {"a thread page", std::nullopt, 40, u"size=50&threadRootMessageId=40"_s},
  };
  cacheMessages(1, {message(1, 1)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    evicted.clear();
    Json gone = message(9, 9);
    gone["attachments"] = Json::array({attachment(5, true), attachment(6)});
    transport->enqueue(ok(historyPage({gone})));
    load(1, c.cursor, c.threadRoot);
    EXPECT_EQ(request().url.query(QUrl::FullyEncoded), c.query);
    EXPECT_EQ(cachedIds(1), QList<qint64>{1});
    EXPECT_EQ(evicted, QList<QList<qint64>>{{5}});
  }
}

TEST_F(ChatMessageCacheTest, AFirstPageReplacesWhatItSpansAndKeepsOlderMessages) {
  // Cached: 1..5 at minutes 1..5, and 7 at minute 7 (deleted on the server since).
  cacheMessages(1, series(1, 5, 1));
  cacheMessages(1, {message(7, 7)});
  // The server's newest page now holds 10 messages from minute 3 on: 3, 4, 5 again and 20..26.
  std::vector<Json> page = series(20, 7, 20);
  for (const Json& m : series(3, 3, 3)) page.push_back(m);
  transport->enqueue(ok(historyPage(page)));
  load(1);
  QList<qint64> expected = idRange(26, 20);
  expected += QList<qint64>{5, 4, 3, 2, 1};
  EXPECT_EQ(cachedIds(1), expected) << "7 was inside the page's span and is gone; 1 and 2 are older and stay";

  // A full page of 50 leaves exactly those 50, whatever was cached.
  transport->enqueue(ok(historyPage(series(100, 50, 100))));
  load(1);
  EXPECT_EQ(cachedIds(1), idRange(149, 100));

  // An empty first page clears nothing.
  transport->enqueue(ok(historyPage({})));
  load(1);
  EXPECT_EQ(cachedIds(1).size(), 50);
}

TEST_F(ChatMessageCacheTest, TheFiftyFirstChatEvictsTheChatCachedLongestAgo) {
  for (qint64 chat = 1; chat <= 51; ++chat) {
    clock->advance(1s);
    transport->enqueue(ok(historyPage({message(chat * 10, 1, "m", chat)})));
    load(chat);
  }
  EXPECT_TRUE(cachedIds(1).isEmpty());
  EXPECT_EQ(cachedIds(2), QList<qint64>{20});
  EXPECT_EQ(cachedIds(51), QList<qint64>{510});
  const auto recent = raw()->select(u"SELECT chat_id FROM cached_chats ORDER BY chat_id"_s);
  ASSERT_EQ(recent.size(), 50);
  EXPECT_EQ(recent.first().at(0).toInt64(), 2);
}

TEST_F(ChatMessageCacheTest, OneUnreadablePayloadEmptiesTheWholeRead) {
  cacheMessages(1, series(1, 3, 1));
  EXPECT_EQ(await(repo->readCachedMessages(1, 7)).size(), 3);
  struct Case {
    const char* what;
    QString payload;
  };
  const Case cases[] = {
      {"no content", u"{\"id\":4,\"chatId\":1,\"type\":\"TEXT\",\"sentAt\":\"2026-03-01T09:04:00.000Z\"}"_s},
      {"not JSON", u"{\"id\":4,"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cacheRaw(1, 4, 10, c.payload);
    EXPECT_TRUE(await(repo->readCachedMessages(1, 7)).isEmpty());
    EXPECT_EQ(cachedIds(1).size(), 4) << "the rows stay for the next first page to replace";
  }
  EXPECT_TRUE(await(repo->readCachedMessages(99, 7)).isEmpty());
}

TEST_F(ChatMessageCacheTest, PatchingAnEditRewritesOnlyWhatChanged) {
  Json album = message(1, 1, "before");
  album["attachments"] = Json::array({attachment(5), attachment(6), "not an object"});
  album["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 2}, {"reactedByMe", false}}});
  cacheMessages(1, {album});
  const foundation::DateTime editedAt = foundation::DateTime::utc(2026, 3, 2, 10, 30);

  await(repo->patchCachedMessage(1, u"after"_s, editedAt, 1, {}));
  Json patched = cachedPayload(1, 1);
  EXPECT_EQ(patched["content"], "after");
  EXPECT_EQ(patched["editedAt"], "2026-03-02T10:30:00.000Z");
  EXPECT_EQ(patched["type"], "TEXT") << "no new type keeps the type";
  EXPECT_EQ(patched["attachments"], album["attachments"]) << "an empty removal set keeps the attachments";
  EXPECT_EQ(patched["reactions"], album["reactions"]);

  await(repo->patchCachedMessage(1, u"caption"_s, editedAt, 1, {5}, u"IMAGE"_s));
  patched = cachedPayload(1, 1);
  EXPECT_EQ(patched["type"], "IMAGE");
  EXPECT_EQ(patched["attachments"], Json::array({attachment(6), "not an object"}));
  const auto row = foundation::testing::runTask(messagesDao->getMessage(1, 1));
  EXPECT_EQ(row->searchText, u"caption"_s) << "the search text follows the content";
  EXPECT_EQ(row->sentAtMs, minuteMs(1));

  await(repo->patchCachedMessage(1, u"x"_s, editedAt, 404, {}));
  EXPECT_EQ(cachedIds(1), QList<qint64>{1}) << "a message that is not cached is not made up";
  await(repo->removeCachedMessage(1, 1));
  EXPECT_TRUE(cachedIds(1).isEmpty());
}

TEST_F(ChatMessageCacheTest, PurgedMediaLoseTheirBytesAndAreMarkedDeletedEverywhere) {
  Json first = message(1, 1);
  first["attachments"] = Json::array({attachment(7), attachment(8)});
  Json second = message(2, 2);
  second["attachments"] = Json::array({attachment(9)});
  cacheMessages(1, {second, first});
  Json other = message(3, 3, "m", 2);
  other["attachments"] = Json::array({attachment(7)});
  cacheMessages(2, {other});

  await(repo->purgeDeletedMedia({7, 9}));
  ASSERT_EQ(evicted.size(), 1);
  EXPECT_EQ(QSet<qint64>(evicted[0].begin(), evicted[0].end()), (QSet<qint64>{7, 9}));
  EXPECT_EQ(cachedPayload(1, 1)["attachments"][0]["deleted"], true);
  EXPECT_FALSE(cachedPayload(1, 1)["attachments"][1].contains("deleted"));
  EXPECT_EQ(cachedPayload(1, 2)["attachments"][0]["deleted"], true);
  EXPECT_EQ(cachedPayload(2, 3)["attachments"][0]["deleted"], true);
  EXPECT_EQ(foundation::testing::runTask(messagesDao->markAttachmentsDeleted({7, 9})), 0)
      << "a second purge changes no row";

  evicted.clear();
  await(repo->purgeDeletedMedia({}));
  EXPECT_TRUE(evicted.isEmpty());
}

TEST_F(ChatMessageCacheTest, AFailingEvictionOrCacheNeverFailsThePage) {
  ChatRepository::Links links;
  links.evictMedia = [](QList<qint64>) -> QCoro::Task<> { throw std::runtime_error("disk gone"); };
  repo = std::make_shared<ChatRepository>(client, chatsDao, messagesDao, metaDao, clock, std::move(links));
  Json gone = message(1, 1);
  gone["attachments"] = Json::array({attachment(5, true)});
  transport->enqueue(ok(historyPage({gone})));
  raw()->execute(u"DROP TABLE chat_messages"_s);  // every cache statement now fails
  EXPECT_EQ(load(1).messages.size(), 1);
  EXPECT_TRUE(await(repo->readCachedMessages(1, 7)).isEmpty());
}

// The cache of the messages that a chat's realtime channel brings, over the test's database and clock.
class ChatLiveCacheTest : public ChatMessageCacheTest {
 protected:
  void SetUp() override {
    ChatMessageCacheTest::SetUp();
    cache = std::make_shared<ChatMessageCache>(messagesDao, clock, ChatMediaEvictor());
  }
  void TearDown() override {
    cache.reset();
    testing::settleDatabase(*db);
    ChatMessageCacheTest::TearDown();
  }
  void live(qint64 id, qint64 chatId = 1) { cache->queueLive(chatId, message(id, static_cast<int>(id))); }
  void advance(foundation::Duration d) {
    clock->advance(d);
    testing::settleDatabase(*db, *clock);
  }

  std::shared_ptr<ChatMessageCache> cache;
  qint64 caseChat = 0;  // each case of a table in a chat of its own
};

// A kill loses at most the batch being gathered: each batch goes to the database within 250 ms of its first
// message.
TEST_F(ChatLiveCacheTest, ALiveMessageReachesTheDatabaseWithin250Milliseconds) {
  live(4);
  advance(100ms);
  live(5);
  advance(149ms);
  EXPECT_TRUE(cachedIds(1).isEmpty()) << "written before its batch was due";
  advance(1ms);
  EXPECT_EQ(cachedIds(1), (QList<qint64>{5, 4})) << "250 ms after the batch's first message";

  live(6);
  advance(249ms);
  EXPECT_EQ(cachedIds(1).size(), 2) << "the next batch waits from its own first message";
  advance(1ms);
  EXPECT_EQ(cachedIds(1), (QList<qint64>{6, 5, 4}));
}

TEST_F(ChatLiveCacheTest, ABatchOf32IsWrittenWithoutWaiting) {
  for (qint64 id = 1; id < ChatMessageCache::kLiveBatchRows; ++id) live(id);
  advance(0ms);
  EXPECT_TRUE(cachedIds(1).isEmpty());
  live(ChatMessageCache::kLiveBatchRows);
  advance(0ms);
  EXPECT_EQ(cachedIds(1).size(), ChatMessageCache::kLiveBatchRows) << "a full batch waited for its time";
  EXPECT_EQ(clock->pendingTimerCount(), 0);
}

// Whatever reads or changes the cache finds the messages queued before it, however soon it comes.
TEST_F(ChatLiveCacheTest, WhatReadsOrChangesTheCacheSeesTheQueuedMessages) {
  struct Case {
    const char* what;
    std::function<void()> act;
    QList<qint64> cached;
  };
  const std::vector<Case> cases = {
      {"a read",
       [this] {
         QList<qint64> read;
         for (const ChatMessage& m : await(cache->read(caseChat, 7))) read.append(m.id.value_or(-1));
         EXPECT_EQ(read, (QList<qint64>{2, 1}));
       },
       {2, 1}},
      {"a removal", [this] { await(cache->remove(caseChat, 2)); }, {1}},
      {"an edit",
       [this] {
         await(
             cache->patch(caseChat, 2, u"edited"_s, foundation::DateTime::utc(2026, 3, 2), {}, std::nullopt));
         EXPECT_EQ(cachedPayload(caseChat, 2).value("content", ""), "edited");
       },
       {2, 1}},
      {"the cache going away", [this] { cache.reset(); }, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++caseChat;
    cache = std::make_shared<ChatMessageCache>(messagesDao, clock, ChatMediaEvictor());
    live(1, caseChat);
    live(2, caseChat);
    c.act();
    testing::settleDatabase(*db);
    EXPECT_EQ(cachedIds(caseChat), c.cached);
  }
}

// A batch still gathering when the session ends holds the ended session's messages: the sign-out empties the
// cache, and the batch due 250 ms after its first message must not put them back. A message after the end
// starts a batch of the new session, which is written.
TEST_F(ChatLiveCacheTest, ABatchGatheredBeforeTheSessionEndedIsNotWrittenAfterIt) {
  live(4);
  live(5);
  db->writeGate().advance();  // the session reset's first step
  live(6);
  advance(ChatMessageCache::kLiveBatchDelay);
  EXPECT_EQ(cachedIds(1), QList<qint64>{6})
      << "the messages that came before the session ended were written after it";
}

TEST_F(ChatLiveCacheTest, WhatDoesNotReadAsAMessageIsSkipped) {
  Json noType = message(8, 8);
  noType.erase("type");
  cache->queueLive(1, noType);
  cache->queueLive(1, Json::array());
  live(9);
  advance(ChatMessageCache::kLiveBatchDelay);
  EXPECT_EQ(cachedIds(1), QList<qint64>{9});
}

}  // namespace
}  // namespace halvoren
