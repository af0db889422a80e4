// ctest-label: realtime (the local database answers from its own thread)
// The open chat's realtime side: new messages, the gap check, read marks and receipts, and typing.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/core/notifications/seen_event_registry.h"
#include "app/core/storage/db/daos/seen/seen_events_dao.h"
#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/read_watermarks.h"
#include "foundation/http/http_exception.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using testing::kHistory;
using testing::kMarkRead;
const QString kTyping = u"POST /api/v1/chats/1/typing"_s;

class ChatControllerRealtimeTest : public testing::ChatControllerTestBase {
 protected:
  static Json createdEvent(qint64 id, qint64 sender, const char* text = "hi") {
    return Json({{"event", "message.created"},
                 {"id", id},
                 {"chatId", 1},
                 {"senderId", sender},
                 {"type", "TEXT"},
                 {"content", text}});
  }
  void created(qint64 id, qint64 sender, const char* text = "hi") {
    publish(createdEvent(id, sender, text).dump().c_str());
  }
  // A message of the peer arriving now, however soon after the last.
  void arrivesNow(qint64 id) {
    chatChannel.add(foundation::CentrifugoPublication::of(createdEvent(id, kPeer)));
    settle();
  }
  // What desktop notifications will know of message 11 of the peer and 12 of the user's own, arriving live.
  std::pair<std::optional<int>, std::optional<int>> seenStatesOfLiveMessages() {
    open();
    created(11, kPeer);
    created(12, kMe);
    // The registry writes the marks of a second together, a second after the first.
    clock->advance(SeenEventRegistry::kWriteDelay);
    SeenEventsDao seen(db);
    return {foundation::testing::runTask(seen.stateOf(u"msg:11"_s)),
            foundation::testing::runTask(seen.stateOf(u"msg:12"_s))};
  }
  void activity(std::optional<qint64> lastMessageId) {
    Json event = {{"event", "chat.activity"}, {"chatId", 1}};
    if (lastMessageId) event["lastMessageId"] = *lastMessageId;
    publishUser(event.dump().c_str());
  }
};

TEST_F(ChatControllerRealtimeTest, NewMessagesArriveOnceAndOthersAreMarkedRead) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  EXPECT_EQ(count(kMarkRead), 1);

  created(11, kPeer);
  EXPECT_EQ(ids(state()), (QList<qint64>{11, 10}));
  EXPECT_EQ(count(kMarkRead), 1) << "within a second of the last mark the next one waits";
  clock->advance(1s);
  EXPECT_EQ(count(kMarkRead), 2) << "and goes out when the second has passed";
  EXPECT_EQ(lastBody(kMarkRead), Json({{"messageId", 11}}));
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 11);

  created(11, kPeer);
  EXPECT_EQ(ids(state()), (QList<qint64>{11, 10})) << "a message already shown is not added again";

  created(12, kMe);
  EXPECT_EQ(ids(state()), (QList<qint64>{12, 11, 10}));
  EXPECT_EQ(count(kMarkRead), 2) << "the user's own message is not a reason to mark read";
}

TEST_F(ChatControllerRealtimeTest, ReadingTheChatClearsItsBadgeInTheChatListAtOnce) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  EXPECT_EQ(*readsTold, QList<qint64>{1}) << "the first page is read as the chat opens";
  const int marks = count(kMarkRead);
  created(11, kPeer);
  EXPECT_EQ(*readsTold, (QList<qint64>{1, 1}))
      << "and each message of another at once while it is open, so that no badge comes up meanwhile";
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 11);
  EXPECT_EQ(count(kMarkRead), marks) << "the server's mark waits for its second";
  clock->advance(1s);
  EXPECT_EQ(count(kMarkRead), marks + 1);
  const qsizetype told = readsTold->size();
  created(12, kMe);
  EXPECT_EQ(readsTold->size(), told) << "the user's own message is no read";
}

TEST_F(ChatControllerRealtimeTest, ASubscriptionThatLostItsPositionFetchesWhatItMissed) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  const int pages = count(kHistory);
  const int metas = count(u"GET /api/v1/chats/1"_s);
  const int pins = count(u"GET /api/v1/chats/1/pins"_s);

  chatSubscribed.add({.wasRecovering = true, .recovered = true});  // replayed: nothing was missed
  settle();
  EXPECT_EQ(count(kHistory), pages);

  serveHistory({msg(12, 12, kPeer), msg(11, 11, kPeer), msg(10, 10, kPeer)});
  chatSubscribed.add({.wasRecovering = true, .recovered = false});  // the connection stayed up
  settle();
  EXPECT_EQ(count(kHistory), pages + 1);
  EXPECT_EQ(ids(state()), (QList<qint64>{12, 11, 10})) << "the messages published meanwhile are shown";
  EXPECT_EQ(count(u"GET /api/v1/chats/1"_s), metas + 1);
  EXPECT_EQ(count(u"GET /api/v1/chats/1/pins"_s), pins + 1);

  close();
  chatSubscribed.add({.wasRecovering = true, .recovered = false});
  settle();
  EXPECT_EQ(count(kHistory), pages + 1) << "a closed chat fetches nothing";
}

// The chat opens before the realtime connection is up (the first of the process, which no reconnect counts):
// its channel takes only after the newest page came, and what was posted in between reached nobody.
TEST_F(ChatControllerRealtimeTest, AChannelFirstSubscribedAfterTheNewestPageFetchesWhatCameBetween) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  const int pages = count(kHistory);

  serveHistory({msg(11, 11, kPeer), msg(10, 10, kPeer)});
  chatSubscribed.add({});
  settle();
  EXPECT_EQ(count(kHistory), pages + 1) << "the channel's first subscription did not ask for the newest page";
  EXPECT_EQ(ids(state()), (QList<qint64>{11, 10})) << "the message posted before the channel took is missing";
}

TEST_F(ChatControllerRealtimeTest, TheMediaOfTheNewestAndOfArrivingMessagesArePrefetchedUntilTheChatCloses) {
  serveHistory(run(50, 1, kPeer));  // 50 messages, newest first
  open();
  ASSERT_EQ(prefetches->size(), 1);
  QStringList newest40;
  for (qint64 id = 50; id > 10; --id) newest40.append(QString::number(id));
  EXPECT_EQ(prefetches->first(), u"chat:1 +0 "_s + newest40.join(u',')) << "the 40 newest, newest first";

  created(51, kPeer);
  created(52, kMe);
  EXPECT_EQ(prefetches->mid(1), (QStringList{u"chat:1 +1000 51"_s, u"chat:1 +1000 52"_s}));
  created(51, kPeer);
  EXPECT_EQ(prefetches->size(), 3) << "a message already shown is not fetched again";

  controller()->resync();  // a later first page does not plan the chat again
  settle();
  EXPECT_EQ(prefetches->size(), 3);
  close();
  EXPECT_EQ(prefetches->last(), u"chat:1 cancelled"_s);
}

TEST_F(ChatControllerRealtimeTest, AnEmptyChatPlansNoPrefetchAtItsStart) {
  open();
  EXPECT_TRUE(prefetches->isEmpty());
  created(11, kPeer);
  EXPECT_EQ(*prefetches, QStringList{u"chat:1 +1000 11"_s});
}

TEST_F(ChatControllerRealtimeTest, AMessageArrivingOnScreenIsRecordedAsShown) {
  openChatId = 1;
  EXPECT_EQ(seenStatesOfLiveMessages(),
            std::make_pair(std::optional(SeenEventsDao::kShown), std::optional<int>()))
      << "the user's own message is nobody's notification";
}

TEST_F(ChatControllerRealtimeTest, AMessageArrivingInTheBackgroundIsRecordedAsReceivedLive) {
  openChatId = 1;
  foreground = false;
  EXPECT_EQ(seenStatesOfLiveMessages().first, SeenEventsDao::kReceivedLive);
}

TEST_F(ChatControllerRealtimeTest, AThreadTakesOnlyItsOwnComments) {
  serveHistory({});
  open(ChatKey{1, 5});
  publish(R"({"event":"message.created","id":20,"chatId":1,"senderId":8,"type":"TEXT","content":"a",)"
          R"("threadRootMessageId":6})");
  publish(R"({"event":"message.created","id":21,"chatId":1,"senderId":8,"type":"TEXT","content":"b",)"
          R"("threadRootMessageId":5,"replyTo":{"messageId":5,"type":"TEXT"}})");
  ASSERT_EQ(ids(state()), QList<qint64>{21});
  EXPECT_FALSE(state().messages[0].replyTo);
}

TEST_F(ChatControllerRealtimeTest, AnAnnouncedMessageTheChatChannelMissedIsFetchedAfterThreeSeconds) {
  serveHistory({msg(118, 118, kPeer)});
  open();
  ASSERT_EQ(count(kHistory), 1);

  // Delivered in time: nothing to fetch.
  activity(120);
  advance(2s);
  created(120, kPeer);
  advance(1s);
  EXPECT_EQ(count(kHistory), 1);

  // Not delivered: the first page is fetched when the 3 s have passed.
  serveHistory({msg(121, 121, kPeer), msg(120, 120, kPeer), msg(118, 118, kPeer)});
  activity(121);
  advance(2999ms);
  EXPECT_EQ(count(kHistory), 1);
  advance(1ms);
  EXPECT_EQ(count(kHistory), 2);
  EXPECT_EQ(ids(state()), (QList<qint64>{121, 120, 118}));

  // An announcement of what is already loaded starts no check.
  activity(120);
  advance(3s);
  EXPECT_EQ(count(kHistory), 2);

  // Without an id: any live message within the 3 s is enough.
  activity(std::nullopt);
  created(122, kPeer);
  advance(3s);
  EXPECT_EQ(count(kHistory), 2);
  activity(std::nullopt);
  advance(3s);
  EXPECT_EQ(count(kHistory), 3);

  // Another chat's activity is not this chat's business.
  publishUser(R"({"event":"chat.activity","chatId":2,"lastMessageId":500})");
  advance(3s);
  EXPECT_EQ(count(kHistory), 3);
}

TEST_F(ChatControllerRealtimeTest, AFailingMarkReadIsSentAtZeroTwoFiveAndFifteenSeconds) {
  routes[kMarkRead] = [](const foundation::TransportRequest&) { return refusal(500, "INTERNAL"); };
  serveHistory({msg(10, 10, kPeer)});
  open();
  const std::vector<std::pair<foundation::Duration, int>> expected = {{2s, 2}, {5s, 3}, {15s, 4}};
  EXPECT_EQ(count(kMarkRead), 1);
  for (const auto& [wait, sent] : expected) {
    advance(wait - 1ms);
    EXPECT_EQ(count(kMarkRead), sent - 1) << "retried before " << wait.count() << " ms";
    advance(1ms);
    EXPECT_EQ(count(kMarkRead), sent) << "no retry after " << wait.count() << " ms";
  }
  advance(60s);
  EXPECT_EQ(count(kMarkRead), 4) << "gives up after three retries";
}

TEST_F(ChatControllerRealtimeTest, ANewerMarkEndsTheRetriesOfAnOlderOne) {
  routes[kMarkRead] = [](const foundation::TransportRequest& r) {
    const Json body = foundation::parseJson(r.body.value_or(QByteArray("{}")));
    return body.value("messageId", 0) == 10 ? refusal(500, "INTERNAL") : ok(envelope(nullptr));
  };
  serveHistory({msg(10, 10, kPeer)});
  open();
  created(11, kPeer);
  advance(30s);
  EXPECT_EQ(count(kMarkRead), 2) << "the mark at 10 gave up once 11 was started";
}

TEST_F(ChatControllerRealtimeTest, AMarkNeverGoesBackwards) {
  serveHistory({msg(20, 20, kPeer)});
  open();
  // A late first page that ends below the mark already sent (say a reconnect's reply from a lagging replica).
  serveHistory({msg(15, 15, kPeer)});
  foundation::testing::runTask(controller()->reload());
  settle();
  EXPECT_EQ(count(kMarkRead), 1);
  EXPECT_EQ(container->read(chatReadWatermarksProvider)->watermarkOf(1), 20);
}

TEST_F(ChatControllerRealtimeTest, ThePeersReadingTicksOwnMessagesUpToIt) {
  serveHistory({msg(51, 51, kMe), msg(50, 50, kMe), msg(49, 49, kPeer), msg(48, 48, kMe), msg(47, 47, kMe)});
  open();
  publish(R"({"event":"chat.read","userId":8,"lastReadMessageId":50})");
  const QList<MessageDeliveryStatus> statuses = [&] {
    QList<MessageDeliveryStatus> s;
    for (const ChatMessage& m : state().messages) s.append(m.status);
    return s;
  }();
  using S = MessageDeliveryStatus;
  EXPECT_EQ(statuses, (QList<S>{S::sent, S::read, S::sent, S::read, S::read}))
      << "48-50 of mine read, 51 not yet, the peer's own message untouched";

  // A later first page keeps the peer's position.
  serveHistory({msg(52, 52, kMe), msg(50, 50, kMe)});
  foundation::testing::runTask(controller()->reload());
  EXPECT_EQ(state().messages[1].status, S::read);
  EXPECT_EQ(state().messages[0].status, S::sent);
}

TEST_F(ChatControllerRealtimeTest, AReceiptRaisesReadCountsInItsRangeOnly) {
  std::vector<Json> page;
  for (qint64 id = 14; id >= 10; --id) {
    Json m = msg(id, static_cast<int>(id), id == 12 ? 9 : kMe);
    m["readCount"] = 0;
    page.push_back(m);
  }
  serveHistory(page);
  open();
  publish(R"({"event":"chat.read","userId":9,"lastReadMessageId":13,"previousLastReadMessageId":10})");
  QList<qint64> counts;
  for (const ChatMessage& m : state().messages) counts.append(m.readCount.value_or(-1));
  EXPECT_EQ(counts, (QList<qint64>{0, 1, 0, 1, 0})) << "11 and 13; 12 is the reader's own";

  publish(R"({"event":"chat.read","userId":9,"lastReadMessageId":14})");
  EXPECT_EQ(state().messages[0].readCount, 0) << "no previous position: no counts";
}

TEST_F(ChatControllerRealtimeTest, TypersExpireFiveSecondsAfterTheirLastSignal) {
  open();
  publish(R"({"event":"chat.typing","userId":8,"displayName":"   "})");
  EXPECT_TRUE(state().typingUsers.isEmpty()) << "a blank name is ignored";

  publish(R"({"event":"chat.typing","userId":8,"displayName":" Bob "})");
  EXPECT_EQ(state().typingUsers, (QMap<qint64, QString>{{8, u"Bob"_s}}));
  advance(4s);
  publish(R"({"event":"chat.typing","userId":8,"displayName":"Bob"})");
  advance(4s);
  EXPECT_TRUE(state().typingUsers.contains(8)) << "the second signal restarted the 5 s";
  advance(1s);
  EXPECT_TRUE(state().typingUsers.isEmpty());
}

TEST_F(ChatControllerRealtimeTest, OutgoingTypingLeavesAtMostEveryThreeSeconds) {
  open();
  controller()->notifyTyping();
  settle();
  EXPECT_EQ(count(kTyping), 1);
  for (int i = 0; i < 6; ++i) {  // every 500 ms until 3 s
    advance(500ms);
    controller()->notifyTyping();
  }
  settle();
  EXPECT_EQ(count(kTyping), 2) << "one at 0 s and one at 3 s";
}

TEST_F(ChatControllerRealtimeTest, NoTypingWhereTheUserMayNotPost) {
  routes[u"GET /api/v1/chats/1"_s] = [](const foundation::TransportRequest&) {
    Json chat = chatObject(1, "CHANNEL");
    chat["canPostMessage"] = false;
    return ok(envelope(chat));
  };
  open();
  ASSERT_FALSE(state().canPostMessage);
  controller()->notifyTyping();
  settle();
  EXPECT_EQ(count(kTyping), 0);
}

// A burst arriving in one turn goes in over several turns, each publishing one state that holds the burst's
// messages up to some point, in order, with the edits and reactions that came after them.
// Another member typing away: a message every 33 ms (30 a second). Each take is a state, a layout and a frame
// of the open chat, so the chat takes them in at most every 50 ms; after a pause the next goes in at once.
TEST_F(ChatControllerRealtimeTest, AStreamGoesInAtMostTwentyTimesASecondAndAfterAPauseAtOnce) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  created(11, kPeer);
  EXPECT_EQ(ids(state()), (QList<qint64>{11, 10})) << "the first after a pause goes in at once";

  const qsizetype statesBefore = states.size();
  advance(33ms);
  arrivesNow(12);
  EXPECT_EQ(ids(state()).first(), 11) << "33 ms after the last take, the next waits";
  advance(16ms);
  EXPECT_EQ(ids(state()).first(), 11) << "49 ms after it, still";
  advance(1ms);
  EXPECT_EQ(ids(state()), (QList<qint64>{12, 11, 10})) << "50 ms after it, it goes in";

  // Two more within the next 50 ms go in together, in one state.
  advance(20ms);
  arrivesNow(13);
  advance(13ms);
  arrivesNow(14);
  EXPECT_EQ(ids(state()).first(), 12);
  advance(17ms);
  EXPECT_EQ(ids(state()), (QList<qint64>{14, 13, 12, 11, 10}));
  EXPECT_EQ(states.size() - statesBefore, 2) << "one state per take";

  advance(200ms);
  arrivesNow(15);
  EXPECT_EQ(ids(state()).first(), 15) << "after a pause, at once again";
}

TEST_F(ChatControllerRealtimeTest, ABurstGoesInCompleteAndInOrderOverSeveralTurns) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  const int marksBefore = count(kMarkRead);
  const qsizetype statesBefore = states.size();
  constexpr int kBurst = 2 * ChatController::kPublicationsPerTurn + 10;
  const auto add = [this](const Json& event) {
    chatChannel.add(foundation::CentrifugoPublication::of(event));
  };
  for (qint64 id = 11; id < 11 + kBurst; ++id) {
    add({{"event", "message.created"},
         {"id", id},
         {"chatId", 1},
         {"senderId", kPeer},
         {"type", "TEXT"},
         {"content", "m" + std::to_string(id)}});
    if (id == 20)
      add({{"event", "message.edited"},
           {"id", 20},
           {"content", "changed"},
           {"editedAt", "2026-03-01T12:00:00Z"}});
    if (id == 30)
      add({{"event", "reaction.updated"},
           {"messageId", 30},
           {"reactions", Json::array({{{"emoji", "🙏"}, {"count", 1}}})}});
  }
  add({{"event", "message.created"},
       {"id", 11},
       {"chatId", 1},
       {"senderId", kPeer},
       {"type", "TEXT"},
       {"content", "m11"}});
  clock->flushMicrotasks();
  EXPECT_EQ(ids(state()), QList<qint64>{10}) << "nothing applied within the turn it arrived in";
  settle();
  // What the channel hands over after the first slice waits for the slice pace.
  for (int i = 0; i < 10 && state().messages.size() < kBurst + 1; ++i)
    advance(ChatRealtimeApplier::kSlicePace);

  QList<qint64> all;
  for (qint64 id = 10 + kBurst; id >= 10; --id) all.append(id);
  ASSERT_EQ(ids(state()), all);
  EXPECT_EQ(std::get<TextContent>(state().messages[all.indexOf(20)].content).text, u"changed"_s);
  ASSERT_EQ(state().messages[all.indexOf(30)].reactions.size(), 1);

  const QList<ChatState> published = states.mid(statesBefore);
  EXPECT_GT(published.size(), 1) << "spread over turns";
  EXPECT_LT(published.size(), kBurst / 10) << "one state per turn, not per message";
  for (const ChatState& s : published) {
    const QList<qint64> shown = ids(s);
    EXPECT_EQ(shown, all.mid(all.size() - shown.size())) << "a state shows the burst up to a point";
  }
  EXPECT_LT(count(kMarkRead) - marksBefore, published.size() + 1) << "one read mark per turn at most";
  clock->advance(1s);
  EXPECT_EQ(lastBody(kMarkRead), Json({{"messageId", 10 + kBurst}}));
}

}  // namespace
}  // namespace halvoren
