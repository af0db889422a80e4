// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"

#include "app/core/storage/db/db_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::testing::runAsync;

QString contentPayload(qint64 id, const QString& content) {
  return u"{\"id\":%1,\"content\":\"%2\"}"_s.arg(id).arg(content);
}

AppChatMessagesCompanion message(qint64 id, qint64 sentAt, QString payload = {}) {
  if (payload.isEmpty()) payload = contentPayload(id, u"m%1"_s.arg(id));
  return AppChatMessagesCompanion::insert(0, id, sentAt, std::move(payload));
}

class ChatMessagesDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ChatMessagesDao>(db_);
  }
  void cache(qint64 chatId, QList<AppChatMessagesCompanion> rows, qint64 now) {
    runAsync([&]() { return dao_->cacheChatPage(chatId, rows, now, dao_->ticket()); });
  }
  QList<qint64> idsOf(qint64 chatId) {
    QList<qint64> ids;
    for (const auto& row : runAsync([&]() { return dao_->getChat(chatId); })) ids.append(row.messageId);
    return ids;
  }
  template <typename F>
  auto run(F& job) {
    return runAsync([&]() -> auto{ return db_->run(job); });
  }
  QList<qint64> cachedChats() {
    auto read = [](SqlConnection& c) {
      return c.select(u"SELECT chat_id FROM cached_chats ORDER BY chat_id"_s);
    };
    QList<qint64> ids;
    for (const auto& row : run(read)) ids.append(row.at(0).toInt64());
    return ids;
  }
  QList<qint64> chatsWithMessages() {
    auto read = [](SqlConnection& c) {
      return c.select(u"SELECT DISTINCT chat_id FROM chat_messages ORDER BY chat_id"_s);
    };
    QList<qint64> ids;
    for (const auto& row : run(read)) ids.append(row.at(0).toInt64());
    return ids;
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ChatMessagesDao> dao_;
};

TEST_F(ChatMessagesDaoTest, ANewestPageReplacesTheCacheFromItsOldestMessageOnward) {
  cache(1, {message(1, 10), message(2, 20), message(3, 30), message(4, 40), message(5, 50)}, 100);
  cache(2, {message(5, 50)}, 100);  // same message id in another chat: untouched
  // 5 was deleted on the server; 4 was edited; 6 is new. 1–3 lie before the page and stay.
  cache(1, {message(6, 60), message(4, 40, contentPayload(4, u"edited"_s))}, 200);
  EXPECT_EQ(idsOf(1), (QList<qint64>{6, 4, 3, 2, 1}));
  EXPECT_EQ(idsOf(2), QList<qint64>{5});
  const auto edited = runAsync([&]() { return dao_->getMessage(1, 4); });
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->chatId, 1);
  EXPECT_EQ(edited->searchText, std::optional<QString>(u"edited"_s));
}

TEST_F(ChatMessagesDaoTest, AChatKeepsItsFiftyNewestMessagesWithTheIdBreakingTies) {
  QList<AppChatMessagesCompanion> page;
  for (qint64 id = 1; id <= 50; ++id) page.append(message(id, 500));
  cache(1, page, 100);
  cache(1, {message(60, 600)}, 200);
  QList<qint64> expected{60};
  for (qint64 id = 50; id >= 2; --id) expected.append(id);
  EXPECT_EQ(idsOf(1), expected);
}

TEST_F(ChatMessagesDaoTest, TheFiftyFirstChatEvictsTheLeastRecentlyCachedOne) {
  for (qint64 chat = 1; chat <= 50; ++chat) cache(chat, {message(chat * 10, 1)}, 1000 + chat);
  cache(3, {}, 2000);  // an empty page still counts as opening chat 3 now
  // A message of a chat without a recency row goes with the eviction too.
  auto stray = [](SqlConnection& c) {
    c.execute(u"INSERT INTO chat_messages VALUES (999, 1, 1, '{}', NULL, 0)"_s);
  };
  run(stray);

  cache(51, {message(510, 1)}, 3000);
  QList<qint64> expected;
  for (qint64 chat = 2; chat <= 51; ++chat) expected.append(chat);
  EXPECT_EQ(cachedChats(), expected);
  EXPECT_EQ(chatsWithMessages(), expected);

  // The chat just cached stays even when the clock reads earlier than every other recency.
  cache(52, {message(520, 1)}, 5);
  EXPECT_TRUE(cachedChats().contains(52));
  EXPECT_FALSE(cachedChats().contains(2));
  EXPECT_EQ(cachedChats().size(), ChatMessagesDao::kCachedChats);
}

// Messages that come one by one join what the chat has cached: an older cached message the batch does not
// name stays, unlike with a page.
TEST_F(ChatMessagesDaoTest, AppendedMessagesJoinTheCacheWithinItsCaps) {
  QList<AppChatMessagesCompanion> page;
  for (qint64 id = 1; id <= 49; ++id) page.append(message(id, id * 10));
  cache(1, page, 100);
  for (qint64 chat = 2; chat <= 50; ++chat) cache(chat, {message(chat * 1000, 1)}, 100 + chat);

  auto inChat = [](qint64 chatId, AppChatMessagesCompanion row) {
    row.chatId = chatId;
    return row;
  };
  runAsync([&]() {
    return dao_->appendMessages(
        {inChat(1, message(50, 500)), inChat(1, message(51, 510)), inChat(51, message(51000, 1))}, 5,
        dao_->ticket());
  });
  QList<qint64> expected{51, 50};
  for (qint64 id = 49; id >= 2; --id) expected.append(id);
  EXPECT_EQ(idsOf(1), expected) << "the chat keeps its 50 newest; the oldest went";
  EXPECT_EQ(idsOf(51), QList<qint64>{51000});
  EXPECT_TRUE(cachedChats().contains(1)) << "the chats written stay, whatever the clock says";
  EXPECT_TRUE(cachedChats().contains(51));
  EXPECT_FALSE(cachedChats().contains(2)) << "the least recently cached chat made room";
  EXPECT_EQ(cachedChats().size(), ChatMessagesDao::kCachedChats);
  const auto written = runAsync([&]() { return dao_->getMessage(1, 51); });
  ASSERT_TRUE(written);
  EXPECT_EQ(written->searchText, std::optional<QString>(u"m51"_s));
}

// Messages that came while a page was on its way are newer than the page and must stay; a newer message the
// page lacks that was written before the page was asked for is gone from the server.
TEST_F(ChatMessagesDaoTest, APageKeepsTheNewerMessagesThatCameWhileItWasOnItsWay) {
  struct Case {
    const char* what;
    std::optional<qint64> requestedAt;
    QList<qint64> kept;
  };
  const Case cases[] = {
      {"asked for at 120", 120, {4, 2, 1}},
      {"no time given: from its oldest onward", std::nullopt, {2, 1}},
  };
  qint64 chatId = 0;
  for (const Case& c : cases) {
    ++chatId;
    cache(chatId, {message(1, 10), message(2, 20)}, 100);
    const auto live = [chatId](qint64 id, qint64 sentAt, qint64 writtenAt) {
      return AppChatMessagesCompanion::insert(chatId, id, sentAt, contentPayload(id, u"live"_s),
                                              {.syncedAtMs = writtenAt});
    };
    runAsync([&]() {
      return dao_->appendMessages({live(3, 30, 90), live(4, 40, 150)}, 150, dao_->ticket());
    });
    runAsync([&]() {
      return dao_->cacheChatPage(chatId, {message(2, 20), message(1, 10)}, 200, dao_->ticket(),
                                 c.requestedAt);
    });
    EXPECT_EQ(idsOf(chatId), c.kept) << c.what;
  }
}

TEST_F(ChatMessagesDaoTest, TheSearchTextComesFromAStringContentOnly) {
  struct Case {
    QString payload;
    std::optional<QString> searchText;
  };
  const QList<Case> cases = {
      {uR"({"id":1,"content":"Hello"})"_s, u"Hello"_s},
      {uR"({"id":1,"content":5})"_s, std::nullopt},
      {uR"({"id":1})"_s, std::nullopt},
      {uR"(["content"])"_s, std::nullopt},
      {u"not json {"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    cache(1, {message(1, 10, c.payload)}, 1);
    EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 1); })->searchText, c.searchText)
        << c.payload.toStdString();
    runAsync([&]() { return dao_->patchMessage(1, 1, uR"({"content":"before"})"_s); });
    runAsync([&]() { return dao_->patchMessage(1, 1, c.payload); });
    const auto patched = runAsync([&]() { return dao_->getMessage(1, 1); });
    EXPECT_EQ(patched->payload, c.payload);
    EXPECT_EQ(patched->searchText, c.searchText) << c.payload.toStdString();
  }
  // A row that brings its own search text keeps it.
  auto own = message(2, 20);
  own.searchText = u"own"_s;
  cache(1, {own}, 2);
  EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 2); })->searchText, std::optional<QString>(u"own"_s));
}

TEST_F(ChatMessagesDaoTest, PatchAndRemoveOfAnAbsentMessageChangeNothing) {
  cache(1, {message(1, 10)}, 1);
  runAsync([&]() { return dao_->patchMessage(1, 2, contentPayload(2, u"x"_s)); });
  EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 2); }), std::nullopt);
  EXPECT_EQ(runAsync([&]() { return dao_->removeMessage(1, 2); }), 0);
  EXPECT_EQ(runAsync([&]() { return dao_->removeMessage(1, 1); }), 1);
  EXPECT_TRUE(idsOf(1).isEmpty());
}

TEST_F(ChatMessagesDaoTest, MarkAttachmentsDeletedRewritesOnlyTheMatchingAttachments) {
  const QString two =
      uR"({"id":1,"content":"photos","attachments":[{"mediaUploadId":7},{"mediaUploadId":8,"deleted":false},{"mediaUploadId":9}]})"_s;
  const QString done = uR"({"id":2,"attachments":[{"mediaUploadId":7,"deleted":true}]})"_s;
  const QString broken = uR"({"id":3,"attachments":[{"mediaUploadId":7})"_s;
  const QString textId = uR"({"id":4,"attachments":[{"mediaUploadId":"7"}]})"_s;
  cache(1, {message(1, 10, two), message(2, 20, done), message(3, 30, broken), message(4, 40, textId)}, 1);

  EXPECT_EQ(runAsync([&]() { return dao_->markAttachmentsDeleted({}); }), 0);
  EXPECT_EQ(runAsync([&]() { return dao_->markAttachmentsDeleted({7, 8}); }), 1);
  const auto changed = runAsync([&]() { return dao_->getMessage(1, 1); });
  EXPECT_EQ(
      changed->payload,
      uR"({"id":1,"content":"photos","attachments":[{"mediaUploadId":7,"deleted":true},{"mediaUploadId":8,"deleted":true},{"mediaUploadId":9}]})"_s);
  EXPECT_EQ(changed->searchText, std::optional<QString>(u"photos"_s));
  EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 2); })->payload, done);
  EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 3); })->payload, broken);
  EXPECT_EQ(runAsync([&]() { return dao_->getMessage(1, 4); })->payload, textId);

  EXPECT_EQ(runAsync([&]() { return dao_->markAttachmentsDeleted({7, 8}); }), 0);
}

TEST_F(ChatMessagesDaoTest, SearchMessagesIgnoresCaseAndKeepsTheTwentyNewest) {
  QList<AppChatMessagesCompanion> page;
  for (qint64 id = 1; id <= 25; ++id)
    page.append(message(id, id * 10, contentPayload(id, u"пасхальная служба"_s)));
  page.append(message(26, 1000, contentPayload(26, u"other"_s)));
  page.append(message(27, 1001, uR"({"id":27})"_s));  // no search text at all
  cache(1, page, 1);
  cache(2, {message(30, 5, contentPayload(30, u"Служба"_s))}, 2);

  const auto hits = runAsync([&]() { return dao_->searchMessages(u"  СЛУЖБА "_s); });
  ASSERT_EQ(hits.size(), ChatMessagesDao::kSearchLimit);
  EXPECT_EQ(hits.first().messageId, 25);
  EXPECT_EQ(hits.last().messageId, 6);
  EXPECT_EQ(runAsync([&]() { return dao_->searchMessages(u"служба"_s); }).size(), 20);
  EXPECT_TRUE(runAsync([&]() { return dao_->searchMessages(u"   "_s); }).isEmpty());
  EXPECT_TRUE(runAsync([&]() { return dao_->searchMessages(u"50%"_s); }).isEmpty());
}

TEST_F(ChatMessagesDaoTest, ClearAllEmptiesMessagesAndRecency) {
  cache(1, {message(1, 10)}, 1);
  cache(2, {}, 1);
  runAsync([&]() { return dao_->clearAll(); });
  EXPECT_TRUE(cachedChats().isEmpty());
  EXPECT_TRUE(chatsWithMessages().isEmpty());
}

}  // namespace
}  // namespace halvoren
