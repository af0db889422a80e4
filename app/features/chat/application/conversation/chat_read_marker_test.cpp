// ctest-label: realtime (the local database answers from its own thread)
// How far the open chat marks itself read: the rows its list has shown, once the server's first page is in,
// never back; the mark held for its second is sent when the chat closes, and a thread is read only in front.
#include "app/features/chat/application/conversation/chat_read_marker.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/read_watermarks.h"

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using testing::kHistory;
using testing::kMarkRead;

class ChatReadMarkerTest : public testing::ChatControllerTestBase {
 protected:
  void created(qint64 id, qint64 sender) {
    publish(Json({{"event", "message.created"},
                  {"id", id},
                  {"chatId", 1},
                  {"senderId", sender},
                  {"type", "TEXT"},
                  {"content", "hi"}})
                .dump()
                .c_str());
  }
  // The message ids of every read mark sent so far, in order.
  QList<qint64> marks() const {
    QList<qint64> ids;
    for (const auto& r : transport->requests()) {
      if ((QString::fromLatin1(r.method) + u' ' + r.url.path()) != kMarkRead) continue;
      ids.append(foundation::parseJson(r.body.value_or(QByteArray("{}"))).value("messageId", qint64(-1)));
    }
    return ids;
  }
};

TEST_F(ChatReadMarkerTest, OnlyTheRowsTheListHasShownAreRead) {
  listAtNewest = false;
  serveHistory({msg(12, 12, kPeer), msg(11, 11, kPeer), msg(10, 10, kPeer)});
  open();
  EXPECT_EQ(marks(), QList<qint64>{}) << "read before the list showed a row";
  controller()->rowsShown(10);
  EXPECT_EQ(marks(), QList<qint64>{10});
  created(13, kPeer);
  advance(2s);
  EXPECT_EQ(marks(), QList<qint64>{10}) << "a message below the rows shown was read";
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 10);
  controller()->rowsShown(13);
  EXPECT_EQ(marks(), (QList<qint64>{10, 13}));
  controller()->rowsShown(11);
  advance(2s);
  EXPECT_EQ(marks(), (QList<qint64>{10, 13})) << "a row shown again below the mark";
}

// Rows shown from the cache may be gone from the server: nothing is read until the server's first page is in,
// and then no further than the rows shown.
TEST_F(ChatReadMarkerTest, TheCachedRowsAreReadOnlyOnceTheFirstPageIsIn) {
  cacheMessages(1, {msg(20, 20, kPeer), msg(19, 19, kPeer)});
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return foundation::FakeReply(ok(historyPage({msg(21, 21, kPeer), msg(19, 19, kPeer)})))
        .withResponseDelay(1s);
  };
  listAtNewest = false;
  open();
  ASSERT_EQ(ids(state()), (QList<qint64>{20, 19})) << "the chat did not open on its cached rows";
  controller()->rowsShown(20);
  EXPECT_EQ(marks(), QList<qint64>{}) << "read from the cache";
  advance(1s);
  ASSERT_EQ(ids(state()), (QList<qint64>{21, 19}));
  EXPECT_EQ(marks(), QList<qint64>{19}) << "20 is gone and 21 not shown: 19 is the newest read";
}

// A message that comes within the second after a mark is held for that second; when the member closes the
// chat first, the held mark goes out then, or the peer's ticks stay at "sent" for what the member read.
TEST_F(ChatReadMarkerTest, TheMarkHeldWhenTheChatClosesIsSent) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  ASSERT_EQ(marks(), QList<qint64>{10});
  created(11, kPeer);
  ASSERT_EQ(marks(), QList<qint64>{10}) << "the mark of 11 did not wait for its second";
  ASSERT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 11);
  close();
  EXPECT_EQ(marks(), (QList<qint64>{10, 11})) << "the mark held when the chat closed was never sent";
  advance(5s);
  EXPECT_EQ(marks(), (QList<qint64>{10, 11}));
}

// A message published late (the server's fan-out is not ordered), older than the mark already sent, comes
// after it: the mark stays where it was.
TEST_F(ChatReadMarkerTest, AMessageArrivingAfterANewerOneNeverMovesTheMarkBack) {
  serveHistory({msg(20, 20, kPeer), msg(19, 19, kPeer)});
  open();
  ASSERT_EQ(marks(), QList<qint64>{20});
  advance(2s);
  created(18, kPeer);
  advance(2s);
  ASSERT_TRUE(ids(state()).contains(18)) << "the late message was not shown";
  EXPECT_EQ(marks(), QList<qint64>{20}) << "the mark went back below the one sent";
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 20);
}

// A thread's page knows only whether the window is in front: behind, nothing of it is read; in front again,
// what came meanwhile is read in one mark.
TEST_F(ChatReadMarkerTest, AThreadIsNotReadWhileTheWindowIsBehind) {
  foreground = false;
  openChatId = 1;
  serveHistory({msg(21, 21, kPeer)});
  open(ChatKey{1, 5});
  ASSERT_EQ(ids(state()), QList<qint64>{21});
  EXPECT_EQ(marks(), QList<qint64>{}) << "the thread was read with the window behind";
  showOnScreen(true, 1);
  EXPECT_EQ(marks(), QList<qint64>{21});
  showOnScreen(false, 1);
  showOnScreen(true, 1);
  EXPECT_EQ(marks(), QList<qint64>{21}) << "once: nothing new came meanwhile";
}

}  // namespace
}  // namespace halvoren
