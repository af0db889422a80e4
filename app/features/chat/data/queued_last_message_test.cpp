// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/data/queued_last_message.h"

#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"

#include <QtCore/QSemaphore>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

// The chat list after a kill with messages queued offline: chat 1 has 50 messages of the user waiting,
// chat 2 one that a newer message of the peer has overtaken, chat 3 none.
class QueuedLastMessageTest : public testing::ChatRepositoryTestBase {
 protected:
  static constexpr qint64 kMe = 7;

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    for (int i = 1; i <= 50; ++i) queue(1, u"kill-%1"_s.arg(i, 5, 10, QChar(u'0')), 20 + i);
    queue(2, u"before Boris wrote"_s, 20);
  }
  // A pending message of the user, typed `minute` minutes after 09:00 on 1 March 2026 (rows are at 10).
  void queue(qint64 chatId, const QString& text, int minute, OutboxStatus status = OutboxStatus::pending,
             qint64 owner = kMe) {
    const qint64 at = minuteMs(minute);
    OutboxMessage m{.localId = u"local-%1-%2"_s.arg(chatId).arg(at),
                    .chatId = chatId,
                    .kind = OutboxSendKind::text,
                    .createdAtMs = at,
                    .status = status,
                    .text = text};
    await(outboxStore->save(m, owner));
  }
  static Json listReply() {
    Json chat1 = row(1, "PERSONAL", 10);
    chat1["lastMessage"]["senderId"] = kMe;
    chat1["lastMessage"]["content"] = "off-00095";
    Json chat2 = row(2, "PERSONAL", 30);
    return paged(Json::array({chat1, chat2, row(3, "GROUP", 10)}), {{"hasMore", false}});
  }
  // "<chat> <mine> <type> <text> <minute>" of each row.
  static QStringList shown(const QList<ChatListItem>& rows) {
    QStringList out;
    for (const ChatListItem& r : rows) {
      const qint64 minute =
          r.lastMessageAt ? (r.lastMessageAt->millisecondsSinceEpoch() - minuteMs(0)) / 60000 : -1;
      out.append(u"%1 %2 %3 %4 %5"_s.arg(r.id)
                     .arg(r.lastMessageIsMine ? u"mine"_s : u"theirs"_s)
                     .arg(r.lastMessageType.value_or(u"-"_s))
                     .arg(r.lastMessageText.value_or(u"-"_s))
                     .arg(minute));
    }
    return out;
  }
};

// The row reads what the user typed last, from the server's first page and from the cache a restart shows
// before it, until the queue is sent; it stands first, as after a send.
TEST_F(QueuedLastMessageTest, ARowShowsTheNewestMessageQueuedInItsChat) {
  queue(1, u"refused"_s, 90, OutboxStatus::failed);
  queue(1, u"another account's"_s, 91, OutboxStatus::pending, 9);
  const QStringList expected = {u"1 mine TEXT kill-00050 70"_s, u"2 theirs - hi 30"_s, u"3 theirs - hi 10"_s};

  transport->enqueue(ok(listReply()));
  const ChatListPage page = await(repo->listChats(kMe));
  EXPECT_EQ(shown(page.items), expected) << "the server's page";
  EXPECT_EQ(page.items.first().lastMessageId, 101) << "read marks follow the server's message";

  EXPECT_EQ(shown(await(repo->readCachedChats(kMe))), expected) << "the cache a restart shows first";
}

TEST_F(QueuedLastMessageTest, OnceTheQueueIsSentTheServersLastMessageShows) {
  transport->enqueue(ok(listReply()));
  await(repo->listChats(kMe));
  for (int i = 1; i <= 50; ++i) {
    await(outboxStore->remove(kMe, u"local-1-%1"_s.arg(minuteMs(20 + i))));
  }
  EXPECT_EQ(shown(await(repo->readCachedChats(kMe))),
            (QStringList{u"2 theirs - hi 30"_s, u"3 theirs - hi 10"_s, u"1 mine - off-00095 10"_s}))
      << "in the order of their last messages";
}

// The first rows a start shows before the rest of the cache are the whole list's first rows: a chat whose
// queued message puts it in front stands there from anywhere in the cache, one whose queued message was
// overtaken waits for the rest.
TEST_F(QueuedLastMessageTest, TheFirstCachedRowsBeginTheWholeCachedList) {
  struct Case {
    const char* name;
    int queuedInFourAt;  // the minute of a message queued in chat 4; < 0: none
    qsizetype count;
    QList<qint64> first;
    bool complete;
  };
  const Case cases[] = {
      {"nothing queued", -1, 2, {1, 2}, false},
      {"chat 4 typed in last, from the end of the cache", 60, 1, {4, 1}, false},
      {"chat 4's queued message overtaken", 5, 1, {1}, false},
      {"the first rows are every row", 5, 4, {1, 2, 3, 4}, false},
      {"more room than rows", 60, 5, {4, 1, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chats 1..4 with their last messages at minutes 50, 40, 30 and 20.
    transport->enqueue(ok(paged(
        Json::array({row(1, "GROUP", 50), row(2, "GROUP", 40), row(3, "GROUP", 30), row(4, "GROUP", 20)}),
        {{"hasMore", false}})));
    await(repo->listChats(kMe));
    for (const OutboxMessage& m : await(outboxStore->pending(kMe)).messages)
      await(outboxStore->remove(kMe, m.localId));
    if (c.queuedInFourAt >= 0) queue(4, u"typed"_s, c.queuedInFourAt);

    const QList<ChatListItem> all = await(repo->readCachedChats(kMe));
    const ChatRowsPart part = await(repo->readFirstCachedChats(kMe, c.count));
    QList<qint64> ids;
    for (const ChatListItem& r : part.items) ids.append(r.id);
    EXPECT_EQ(ids, c.first);
    EXPECT_EQ(shown(part.items), shown(all.mid(0, part.items.size()))) << "the whole list begins so";
    EXPECT_EQ(part.complete, c.complete);
  }
}

// The first rows are read beside the queue, not once its answer has been handled: a start that is busy making
// its screens when the database answers finds the rows read too. The database is held after the two reads
// were asked for; the rows must come without asking it anything more.
TEST_F(QueuedLastMessageTest, TheFirstRowsAreReadBesideTheQueueNotAfterIt) {
  transport->enqueue(ok(listReply()));
  await(repo->listChats(kMe));

  foundation::SharedFuture<ChatRowsPart> first(repo->readFirstCachedChats(kMe, 3));
  QSemaphore held;
  QSemaphore release;
  foundation::SharedFuture<int> hold(db->run([&](foundation::SqlConnection&) {
    held.release();
    release.acquire();
    return 0;
  }));
  held.acquire();
  const bool came = foundation::testing::spinUntil([&] { return first.isReady(); }, std::chrono::seconds(5));
  release.release();
  foundation::testing::spinUntil([&] { return first.isReady() && hold.isReady(); }, std::chrono::seconds(30));
  testing::settleDatabase(*db);
  EXPECT_TRUE(came) << "the rows waited for a read asked of the database after the queue had answered";
  ASSERT_TRUE(first.isReady());
  QList<qint64> ids;
  for (const ChatListItem& r : first.result().items) ids.append(r.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3})) << "the chat typed in last stands first";
}

TEST_F(QueuedLastMessageTest, WhatAMessageOfEachKindShowsInTheRow) {
  struct Case {
    OutboxSendKind kind;
    QString text;
    QString fileName;
    QString shown;
  };
  const std::vector<Case> cases = {
      {OutboxSendKind::text, u"Amen"_s, {}, u"TEXT Amen"_s},
      {OutboxSendKind::image, u"the choir"_s, {}, u"IMAGE the choir"_s},
      {OutboxSendKind::file, {}, u"order.pdf"_s, u"FILE order.pdf"_s},
      {OutboxSendKind::voice, {}, {}, u"VOICE "_s},
      {OutboxSendKind::poll, u"Picnic?"_s, {}, u"POLL Picnic?"_s},
  };
  for (const Case& c : cases) {
    OutboxMessage m{
        .localId = u"l"_s, .chatId = 3, .kind = c.kind, .createdAtMs = minuteMs(40), .text = c.text};
    m.fileName = c.fileName;
    ChatListItem item;
    item.id = 3;
    const QList<ChatListItem> rows = withQueuedLastMessages({item}, {m}, kMe);
    EXPECT_EQ(rows.first().lastMessageType.value_or(QString()) + u' ' +
                  rows.first().lastMessageText.value_or(QString()),
              c.shown);
  }
}

}  // namespace
}  // namespace halvoren
