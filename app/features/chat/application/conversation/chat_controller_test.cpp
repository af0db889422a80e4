// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/conversation/sync_domain.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using testing::kHistory;
using testing::kMarkRead;

class ChatControllerTest : public testing::ChatControllerTestBase {
 protected:
  void refuseFirstPage(bool cached);
};

TEST_F(ChatControllerTest, ShowsTheCacheFirstAndTheFirstPageReplacesIt) {
  cacheMessages(1, {msg(12, 12, kPeer), msg(11, 11, kPeer), msg(10, 10, kPeer)});
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return FakeReply(ok(historyPage({msg(13, 13, kPeer), msg(11, 11, kPeer)}, true, "c1")))
        .withResponseDelay(1s);
  };
  open();
  EXPECT_EQ(ids(state()), (QList<qint64>{12, 11, 10}));
  EXPECT_TRUE(state().isLoadingInitial);
  EXPECT_EQ(count(kMarkRead), 0) << "nothing is marked read from the cache";

  advance(1s);
  EXPECT_EQ(ids(state()), (QList<qint64>{13, 11})) << "cached messages the page lacks are gone";
  EXPECT_FALSE(state().isLoadingInitial);
  EXPECT_TRUE(state().hasMore);
  EXPECT_EQ(state().cursor, u"c1"_s);
  EXPECT_EQ(count(kMarkRead), 1);
  EXPECT_EQ(lastBody(kMarkRead), Json({{"messageId", 13}})) << "the newest message is marked read";
  EXPECT_EQ(syncStatus(SyncDomain::messages(1)).phase, SyncPhase::idle);
}

// A refused first page, with or without cached messages on screen; the loop tries again after 30 s and its
// success clears the error.
void ChatControllerTest::refuseFirstPage(bool cached) {
  if (cached) cacheMessages(1, {msg(10, 10, kPeer)});
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return refusal(403, "MESSENGER.NOT_PARTICIPANT");
  };
  open();
  EXPECT_FALSE(state().isLoadingInitial);
  EXPECT_EQ(state().initialError != nullptr, !cached);
  if (!cached) {
    EXPECT_EQ(state().initialError->reason(), ChatErrorReason::notParticipant);
  }
  EXPECT_EQ(state().messages.size(), cached ? 1 : 0);

  serveHistory({msg(20, 20, kPeer)});
  advance(30s);
  EXPECT_EQ(ids(state()), QList<qint64>{20});
  EXPECT_EQ(state().initialError, nullptr);
}

TEST_F(ChatControllerTest, ARefusedFirstPageWithNothingShownIsAnError) { refuseFirstPage(false); }

TEST_F(ChatControllerTest, ARefusedFirstPageUnderCachedMessagesIsNoError) { refuseFirstPage(true); }

TEST_F(ChatControllerTest, ANetworkFailureReportsOfflineAndRetriesAfterTwoSeconds) {
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"down"_s);
  };
  open();
  EXPECT_TRUE(state().isLoadingInitial) << "offline is not a failed first load";
  EXPECT_EQ(state().initialError, nullptr);
  EXPECT_EQ(syncStatus(SyncDomain::messages(1)).phase, SyncPhase::offline);
  EXPECT_EQ(count(kHistory), 1);

  serveHistory({msg(5, 5, kPeer)});
  advance(1999ms);
  EXPECT_EQ(count(kHistory), 1);
  advance(1ms);
  EXPECT_EQ(count(kHistory), 2);
  EXPECT_EQ(ids(state()), QList<qint64>{5});
  EXPECT_FALSE(state().isLoadingInitial);
  EXPECT_EQ(syncStatus(SyncDomain::messages(1)).phase, SyncPhase::idle);
}

TEST_F(ChatControllerTest, ShowsTheConversationEvenWhenItsRosterIsOffline) {
  routes[u"GET /api/v1/chats/1"_s] = [](const foundation::TransportRequest&) {
    Json chat = chatObject(1, "PERSONAL");
    chat["otherLastReadMessageId"] = 11;
    return ok(envelope(chat));
  };
  routes[u"GET /api/v1/chats/1/participants"_s] = [](const foundation::TransportRequest&) {
    return FakeReply::fail(foundation::HttpErrorKind::connectionTimeout);
  };
  serveHistory({msg(12, 12, kMe), msg(11, 11, kMe), msg(10, 10, kPeer)});
  open();
  ASSERT_TRUE(state().conversation);
  ASSERT_TRUE(state().peer);
  EXPECT_EQ(state().peer->id, kPeer);
  EXPECT_EQ(syncStatus(SyncDomain::chatMeta(1)).phase, SyncPhase::offline);
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::sent);
  EXPECT_EQ(state().messages[1].status, MessageDeliveryStatus::read) << "the peer read up to 11";
}

TEST_F(ChatControllerTest, SignedOutLoadsNothing) {
  signedIn = false;
  open();
  EXPECT_TRUE(state().isLoadingInitial);
  EXPECT_TRUE(transport->requests().isEmpty());
  foundation::testing::runTask(controller()->reload());
  EXPECT_FALSE(state().isLoadingInitial);
  EXPECT_EQ(state().initialError, nullptr);
}

TEST_F(ChatControllerTest, ClosingWhileTheFirstPageIsInFlightAppliesNothing) {
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return FakeReply(ok(historyPage({msg(10, 10, kPeer)}))).withResponseDelay(1s);
  };
  open();
  close();
  advance(1s);
  EXPECT_EQ(count(kMarkRead), 0);
}

TEST_F(ChatControllerTest, OlderPagesAddNoMessageTwiceAndShareOneRequest) {
  serveHistory(run(30, 21, kPeer), true, "c1");
  open();
  // The server's next page overlaps what is shown (messages arrived meanwhile shifted its window).
  routes[kHistory] = [](const foundation::TransportRequest&) {
    return FakeReply(ok(historyPage(run(22, 15, kPeer), true, "c2"))).withResponseDelay(1s);
  };
  auto first = controller()->loadMore();
  auto second = controller()->loadMore();
  settle();
  EXPECT_TRUE(state().isLoadingMore);
  advance(1s);
  foundation::testing::runTask(std::move(first));
  foundation::testing::runTask(std::move(second));
  EXPECT_EQ(count(kHistory), 2) << "the first page and one older page";
  EXPECT_EQ(QUrlQuery(request(-1).url).queryItemValue(u"cursor"_s), u"c1"_s);
  QList<qint64> expected;
  for (qint64 id = 30; id >= 15; --id) expected.append(id);
  EXPECT_EQ(ids(state()), expected);
  EXPECT_FALSE(state().isLoadingMore);
  EXPECT_EQ(state().cursor, u"c2"_s);

  // A last page without a cursor ends paging.
  serveHistory(run(14, 10, kPeer), false);
  foundation::testing::runTask(controller()->loadMore());
  EXPECT_EQ(state().cursor, std::nullopt);
  foundation::testing::runTask(controller()->loadMore());
  EXPECT_EQ(count(kHistory), 3);
}

TEST_F(ChatControllerTest, ARefusedOlderPageKeepsThePosition) {
  serveHistory(run(30, 21, kPeer), true, "c1");
  open();
  routes[kHistory] = [](const foundation::TransportRequest&) { return refusal(500, "INTERNAL"); };
  foundation::testing::runTask(controller()->loadMore());
  EXPECT_EQ(state().messages.size(), 10);
  EXPECT_EQ(state().cursor, u"c1"_s);
  EXPECT_FALSE(state().isLoadingMore);
}

// An older page is out when a refresh brings a newest run too far above the loaded pages to join them (more
// came meanwhile than the gap pages close): the list starts over from that run. The older page, asked from
// the old position, then lands below messages it does not follow, and is dropped: the history shown has no
// hole and pages on from the run's own position.
TEST_F(ChatControllerTest, AnOlderPageForThePositionARefreshReplacedIsDropped) {
  // The server's history, ids 1 to `newest`, five a page; a page's cursor is the oldest id it holds. The
  // page below message 96 (the first older page asked) takes ten seconds.
  auto newest = std::make_shared<qint64>(100);
  routes[kHistory] = [newest](const foundation::TransportRequest& r) {
    const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
    const qint64 below = cursor.isEmpty() ? *newest + 1 : cursor.toLongLong();
    const qint64 oldest = std::max<qint64>(1, below - 5);
    const std::string next = std::to_string(oldest);
    FakeReply reply(ok(historyPage(run(below - 1, oldest, kPeer), oldest > 1, next.c_str())));
    return cursor == u"96"_s ? std::move(reply).withResponseDelay(10s) : reply;
  };
  open();
  ASSERT_EQ(state().cursor, u"96"_s);
  auto older = controller()->loadMore();
  settle();
  ASSERT_TRUE(state().isLoadingMore);

  *newest = 1000;
  foundation::testing::runTask(controller()->reload());
  ASSERT_EQ(ids(state()).value(0), 1000) << "the refresh did not land";
  const std::optional<QString> restarted = state().cursor;
  ASSERT_NE(restarted, u"96"_s) << "the refresh joined the loaded pages; the test needs a larger gap";

  advance(10s);
  foundation::testing::runTask(std::move(older));
  const QList<qint64> shown = ids(state());
  for (qsizetype i = 1; i < shown.size(); ++i) {
    ASSERT_EQ(shown[i], shown[i - 1] - 1) << "a hole in the history shown between " << shown[i - 1] << " and "
                                          << shown[i] << ": the page for the replaced position was added";
  }
  EXPECT_EQ(state().cursor, restarted) << "paging went on from the replaced position";
  EXPECT_FALSE(state().isLoadingMore);
}

TEST_F(ChatControllerTest, LoadUntilMessagePagesBackOnlyAsFarAsNeeded) {
  serveHistory(run(30, 21, kPeer), true, "c1");
  open();
  const auto sentAt = [](qint64 id) {
    return foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(id);
  };
  EXPECT_TRUE(foundation::testing::runTask(controller()->loadUntilMessage(25, sentAt(25))));
  EXPECT_FALSE(foundation::testing::runTask(controller()->loadUntilMessage(99, sentAt(25))))
      << "sent after the oldest loaded message but not there: no page helps";
  EXPECT_EQ(count(kHistory), 1);

  routes[kHistory] = [](const foundation::TransportRequest& r) {
    const QString cursor = QUrlQuery(r.url).queryItemValue(u"cursor"_s);
    return cursor == u"c1"_s ? ok(historyPage(run(20, 11, kPeer), true, "c2"))
                             : ok(historyPage(run(10, 1, kPeer), false));
  };
  EXPECT_TRUE(foundation::testing::runTask(controller()->loadUntilMessage(5, sentAt(5))));
  EXPECT_EQ(count(kHistory), 3);
}

TEST_F(ChatControllerTest, AThreadViewShowsItsCommentsWithoutQuotingThePost) {
  cacheMessages(1, {msg(10, 10, kPeer)});
  Json quoting = msg(31, 31, kPeer, "amen");
  quoting["replyTo"] = {{"messageId", 5}, {"type", "TEXT"}};
  Json replying = msg(32, 32, kPeer, "yes");
  replying["replyTo"] = {{"messageId", 31}, {"type", "TEXT"}};
  serveHistory({replying, quoting});
  open(ChatKey{1, 5});
  ASSERT_EQ(ids(state()), (QList<qint64>{32, 31}));
  EXPECT_TRUE(state().messages[0].replyTo) << "a reply to another comment keeps its quote";
  EXPECT_FALSE(state().messages[1].replyTo);
  EXPECT_EQ(count(u"GET /api/v1/chats/1/pins"_s), 0) << "a thread has no pins";
  for (const auto& r : transport->requests()) {
    if (r.url.path() == u"/api/v1/chats/1/messages"_s) {
      EXPECT_EQ(QUrlQuery(r.url).queryItemValue(u"threadRootMessageId"_s), u"5"_s);
    }
  }
}

TEST_F(ChatControllerTest, ComingOnlineAndResyncFetchTheConversationAndHistoryAgain) {
  const QString chat = u"GET /api/v1/chats/1"_s;
  socket.add(CentrifugoConnectionState::connecting);
  open();
  ASSERT_EQ(count(kHistory), 1);
  ASSERT_EQ(count(chat), 1);

  socket.add(CentrifugoConnectionState::connected);
  settle();
  EXPECT_EQ(count(kHistory), 2) << "connecting to online restarts both loops";
  EXPECT_EQ(count(chat), 2);
  socket.add(CentrifugoConnectionState::connected);
  settle();
  EXPECT_EQ(count(kHistory), 2) << "online to online changes nothing";

  controller()->resync();
  settle();
  EXPECT_EQ(count(kHistory), 3);
  EXPECT_EQ(count(chat), 3);
}

}  // namespace
}  // namespace halvoren
