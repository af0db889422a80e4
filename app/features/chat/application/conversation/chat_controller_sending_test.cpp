// ctest-label: realtime (the local database answers from its own thread)
// Sending from an open chat: the bubble shown at once, what the outbox's events make of it in every open view
// of the chat, polls, retry and discard, thread views and the bubbles of queued messages at the start.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/application/outbox/media_send_aborted.h"
#include "app/features/chat/data/chat_exception.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUuid>

namespace halvoren {
namespace {

using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class AbortingVideoPipeline : public VideoSendPipeline {
 public:
  QCoro::Task<PreparedVideo> prepare(QString) override {
    throw MediaSendAborted();
    co_return PreparedVideo{};
  }
};

class ChatControllerSendingTest : public testing::ChatControllerTestBase {
 protected:
  // A controller of another view of the same container, followed until the test ends.
  std::shared_ptr<ChatController> openAlso(ChatKey key) {
    extraSubs_.push_back(container->listen(
        chatControllerProvider(key), [](const auto&, const ChatState&) {}, true));
    settle();
    return container->read(chatControllerProvider(key).notifier());
  }
  ChatState stateOf(ChatKey key) { return container->read(chatControllerProvider(key)); }

  QList<OutboxMessage> queued() { return runTask(outbox->pendingForChat(1)); }
  static QString text(const ChatMessage& m) {
    const auto* t = std::get_if<TextContent>(&m.content);
    return t ? t->text : u"<not text>"_s;
  }
  QString file(const QString& name, const QByteArray& bytes = "bytes") {
    QDir().mkpath(directory() + u"/picked"_s);
    const QString path = directory() + u"/picked/"_s + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  void TearDown() override {
    extraSubs_.clear();
    ChatControllerTestBase::TearDown();
  }

 private:
  std::vector<foundation::Subscription> extraSubs_;
};

TEST_F(ChatControllerSendingTest, ATextShowsAtOnceAndTheSentMessageTakesItsPlace) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  auto task = controller()->sendText(u"  Amen  "_s);
  const ChatMessage bubble = state().messages.first();  // a copy: the state changes below
  ASSERT_EQ(state().messages.size(), 2) << "shown before the outbox has stored it";
  EXPECT_EQ(text(bubble), u"Amen"_s);
  EXPECT_EQ(bubble.status, MessageDeliveryStatus::sending);
  EXPECT_FALSE(bubble.id);
  EXPECT_TRUE(bubble.isMine);
  EXPECT_EQ(QUuid::fromString(bubble.localId).version(), QUuid::Random);
  EXPECT_TRUE(runTask(std::move(task)));
  ASSERT_EQ(queued().size(), 1);
  EXPECT_EQ(queued()[0].localId, bubble.localId) << "the row's key, and so the send's idempotency key";

  drain();
  const QList<ChatMessage> shown = state().messages;
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].localId, bubble.localId) << "replaced in place, under the same key";
  EXPECT_EQ(shown[0].id, 1000);
  EXPECT_EQ(shown[0].status, MessageDeliveryStatus::sent);
  EXPECT_EQ(text(shown[0]), u"Amen"_s);
  EXPECT_TRUE(queued().isEmpty());
  EXPECT_EQ(*ownSendsTold, QStringList{u"1 TEXT Amen"_s}) << "the chat list hears of it once";

  // Blank texts and a signed-out view send nothing.
  EXPECT_FALSE(runTask(controller()->sendText(u" \n\t "_s)));
  EXPECT_EQ(state().messages.size(), 2);
}

TEST_F(ChatControllerSendingTest, AMessageThatRealtimeBroughtFirstIsShownOnce) {
  serveHistory({msg(10, 10, kPeer)});
  open();
  ASSERT_TRUE(runTask(controller()->sendText(u"Amen"_s)));
  clock->advance(1s);
  runTask(controller()->sendImage(QString(), {PendingImage{.bytes = "jpeg", .path = u"/p/a.jpg"_s}}));
  // The server's copies (ids 1000 and 1001, as the sends will answer) arrive before the sends end.
  publish(R"({"event":"message.created","id":1000,"chatId":1,"senderId":7,"type":"TEXT","content":"Amen"})");
  publish(R"({"event":"message.created","id":1001,"chatId":1,"senderId":7,"type":"IMAGE","content":""})");
  drain();
  ASSERT_EQ(sends->sent.size(), 2);
  EXPECT_EQ(ids(state()), (QList<qint64>{1001, 1000, 10}));
}

// The server's copy of a text still on its way can come in a fresh page (a gap the chat fills after news of
// its activity) before the send's answer or its realtime copy: it confirms the pending bubble in place, and
// the answer then changes nothing. An older message of the same words in a page is no arrival.
TEST_F(ChatControllerSendingTest, AFreshPageThatBringsAPendingTextShowsItOnce) {
  serveHistory({msg(10, 10, kPeer), msg(5, 5, kMe, "Amen")});
  open();
  ASSERT_TRUE(runTask(controller()->sendText(u"Amen"_s)));
  const QString bubble = state().messages.first().localId;

  runTask(controller()->reload());
  settle();
  ASSERT_EQ(state().messages.size(), 3);
  EXPECT_EQ(state().messages[0].localId, bubble);
  EXPECT_FALSE(state().messages[0].id) << "the older Amen was taken for the one still on its way";
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::sending);

  serveHistory({msg(1000, 20, kMe, "Amen"), msg(10, 10, kPeer), msg(5, 5, kMe, "Amen")});
  runTask(controller()->reload());
  settle();
  EXPECT_EQ(ids(state()), (QList<qint64>{1000, 10, 5})) << "the message is shown once";
  EXPECT_EQ(state().messages[0].localId, bubble) << "the bubble keeps its place and key";
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::sent);

  drain();
  EXPECT_EQ(ids(state()), (QList<qint64>{1000, 10, 5}));
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::sent);
  EXPECT_TRUE(queued().isEmpty());
}

TEST_F(ChatControllerSendingTest, FailedIsMarkedAbortedIsRemovedAndAnAbortedVideoRaisesTheTick) {
  video = std::make_shared<AbortingVideoPipeline>();
  sends->outcomes = {testing::FakeSendOutcome::refused};
  open();
  ASSERT_TRUE(runTask(controller()->sendText(u"refused"_s)));
  clock->advance(1s);
  const QString clip = file(u"clip.mp4"_s);
  runTask(controller()->sendVideo(u"big"_s, 4000, 720, std::nullopt, clip, 1280));
  ASSERT_EQ(state().messages.size(), 2);
  drain();

  const ChatState after = state();
  ASSERT_EQ(after.messages.size(), 1) << "the aborted video is gone";
  EXPECT_EQ(text(after.messages[0]), u"refused"_s);
  EXPECT_EQ(after.messages[0].status, MessageDeliveryStatus::failed);
  EXPECT_EQ(after.videoAbortTick, 1);

  // The failed bubble stays in front when the first page replaces the list.
  serveHistory({msg(10, 10, kPeer)});
  runTask(controller()->reload());
  settle();
  ASSERT_EQ(state().messages.size(), 2);
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::failed);
}

TEST_F(ChatControllerSendingTest, APollKeepsItsNonBlankOptionsWithNegativeIds) {
  open();
  runTask(
      controller()->sendPoll(u"  Tea after the service? "_s, {u" Yes "_s, u"   "_s, u"No"_s}, true, false));
  ASSERT_EQ(state().messages.size(), 1);
  // Copied out of the state before anything else can replace it.
  const PollContent poll = std::get<PollContent>(state().messages.first().content);
  EXPECT_EQ(poll.question, u"Tea after the service?"_s);
  ASSERT_EQ(poll.options.size(), 2);
  EXPECT_EQ(poll.options[0].optionId, -1);
  EXPECT_EQ(poll.options[0].text, u"Yes"_s);
  EXPECT_EQ(poll.options[1].optionId, -2);
  EXPECT_EQ(poll.options[1].text, u"No"_s);
  EXPECT_TRUE(poll.multiChoice);
  const QList<OutboxMessage> rows = queued();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].pollOptions, (QStringList{u"Yes"_s, u"No"_s}));

  // Nothing for a blank question, fewer than 2 or more than 10 options.
  QStringList eleven;
  for (int i = 0; i < 11; ++i) eleven.append(QString::number(i));
  runTask(controller()->sendPoll(u" "_s, {u"a"_s, u"b"_s}, false, false));
  runTask(controller()->sendPoll(u"Q"_s, {u"a"_s, u" "_s}, false, false));
  runTask(controller()->sendPoll(u"Q"_s, eleven, false, false));
  EXPECT_EQ(state().messages.size(), 1);
  EXPECT_EQ(queued().size(), 1);
}

TEST_F(ChatControllerSendingTest, RetryAndDiscardActOnlyOnTheViewsOwnBubbles) {
  serveHistory({msg(10, 10, kPeer)});
  sends->outcomes = {testing::FakeSendOutcome::refused, testing::FakeSendOutcome::refused};
  open();
  ASSERT_TRUE(runTask(controller()->sendText(u"first"_s)));
  clock->advance(1s);
  ASSERT_TRUE(runTask(controller()->sendText(u"second"_s)));
  drain();
  const QString second = state().messages[0].localId;
  const QString first = state().messages[1].localId;
  ASSERT_EQ(state().messages[0].status, MessageDeliveryStatus::failed);
  ASSERT_EQ(state().messages[1].status, MessageDeliveryStatus::failed);

  // Another view of the chat, and ids that are no bubble of this view, change nothing.
  auto thread = openAlso(ChatKey{1, 10});
  runTask(thread->retry(first));
  runTask(thread->discardLocal(second));
  runTask(controller()->retry(u"srv-10"_s));
  runTask(controller()->discardLocal(u"srv-10"_s));
  settle();
  ASSERT_EQ(queued().size(), 2);
  EXPECT_EQ(sends->sent.size(), 2);

  runTask(controller()->discardLocal(second));
  runTask(controller()->retry(first));
  settle();
  const ChatState after = state();
  ASSERT_EQ(after.messages.size(), 2);
  EXPECT_EQ(after.messages[0].localId, first);
  EXPECT_EQ(after.messages[0].id, 1000) << "sent on the retry";
  EXPECT_EQ(after.messages[0].status, MessageDeliveryStatus::sent);
  EXPECT_TRUE(queued().isEmpty());
  EXPECT_EQ(sends->sent.size(), 3) << "the discarded message was never sent again";
}

TEST_F(ChatControllerSendingTest, EverySendOfAThreadViewAnswersItsRoot) {
  serveHistory({msg(12, 12, kPeer)});
  open(ChatKey{1, 10});
  auto timeline = openAlso(ChatKey{1, std::nullopt});
  auto otherThread = openAlso(ChatKey{1, 11});

  runTask(timeline->sendImage(QString(), {PendingImage{.bytes = "jpeg", .path = u"/p/a.jpg"_s}}));
  clock->advance(1s);
  ASSERT_TRUE(runTask(controller()->sendText(u"plain"_s)));
  EXPECT_FALSE(state().messages.first().replyTo) << "no quote of the root in its own thread";
  clock->advance(1s);
  controller()->setReplyTarget(state().messages[1]);
  ASSERT_TRUE(runTask(controller()->sendText(u"quoted"_s)));
  const ChatMessage quoted = state().messages.first();
  ASSERT_TRUE(quoted.replyTo);
  EXPECT_EQ(quoted.replyTo->messageId, 12);
  EXPECT_EQ(quoted.replyTo->preview, u"hello"_s);
  EXPECT_FALSE(state().replyTarget) << "the reply target is cleared";
  clock->advance(1s);
  runTask(controller()->sendFile("%PDF", u" notes "_s, u" report.pdf "_s, u"application/pdf"_s));

  QList<std::optional<qint64>> replies;
  for (const OutboxMessage& m : queued()) replies.append(m.replyToMessageId);
  EXPECT_EQ(replies, (QList<std::optional<qint64>>{std::nullopt, 10, 12, 10}));

  drain();
  const ChatState thread = state();
  EXPECT_EQ(ids(thread), (QList<qint64>{1003, 1002, 1001, 12})) << "the timeline's photo is not a comment";
  ASSERT_EQ(thread.messages.size(), 4);
  EXPECT_FALSE(thread.messages[0].replyTo) << "the confirmed file shows no quote of the root either";
  EXPECT_TRUE(thread.messages[1].replyTo) << "the quoted text keeps its quote";
  EXPECT_EQ(ids(stateOf({1, std::nullopt})), (QList<qint64>{1003, 1002, 1001, 1000, 12}))
      << "the timeline shows what was sent in the thread, once";
  EXPECT_EQ(ids(stateOf({1, 11})), QList<qint64>{12}) << "another thread shows none of it";
  EXPECT_EQ(*ownSendsTold, QStringList{u"1 IMAGE "_s})
      << "only the timeline's own send reaches the chat list";
}

TEST_F(ChatControllerSendingTest, QueuedMessagesComeBackInFrontWhenTheChatOpens) {
  serveHistory({msg(10, 10, kPeer)});
  auto o = makeOutbox();
  runTask(o->enqueueText(1, u"a0000000-0000-4000-8000-000000000001"_s, u"older"_s));
  clock->advance(1s);
  runTask(o->enqueueText(1, u"a0000000-0000-4000-8000-000000000002"_s, u"newer"_s));
  clock->advance(1s);
  runTask(o->enqueueText(1, u"a0000000-0000-4000-8000-000000000003"_s, u"in a thread"_s, 10));
  clock->advance(1s);
  runTask(o->enqueueText(2, u"a0000000-0000-4000-8000-000000000004"_s, u"another chat"_s));
  // The older one fails, the newer one waits behind a lost connection.
  sends->outcomes = {testing::FakeSendOutcome::refused, testing::FakeSendOutcome::noConnection};
  drain();
  o->setSession({.userId = kMe, .drainAllowed = false, .workspaceId = 1});

  open();
  const QList<ChatMessage> shown = state().messages;
  ASSERT_EQ(shown.size(), 4);
  EXPECT_EQ(text(shown[0]), u"in a thread"_s);
  EXPECT_EQ(text(shown[1]), u"newer"_s);
  EXPECT_EQ(shown[1].status, MessageDeliveryStatus::sending);
  EXPECT_EQ(text(shown[2]), u"older"_s);
  EXPECT_EQ(shown[2].status, MessageDeliveryStatus::failed);
  EXPECT_EQ(shown[3].id, 10);

  auto thread = openAlso(ChatKey{1, 10});
  const QList<ChatMessage> inThread = stateOf({1, 10}).messages;
  ASSERT_EQ(inThread.size(), 2) << "the thread shows its own queued message only";
  EXPECT_EQ(text(inThread[0]), u"in a thread"_s);
}

// A contact card goes straight to the server: confirmed in place by the reply, failed by a refusal, removed
// when the realtime copy came first; a contact without an account sends nothing.
TEST_F(ChatControllerSendingTest, AContactCardIsSentDirectlyAndFollowsTheServersAnswer) {
  const QString post = u"POST /api/v1/chats/1/messages"_s;
  const auto card = [](qint64 id) {
    foundation::Json m = msg(id, 30, kMe, "");
    m["type"] = "CONTACT_SHARED";
    m["sharedContact"] = {{"userId", 42}, {"firstName", "Ann"}, {"lastNameInitial", "B"}};
    return m;
  };
  routes[post] = [card](const foundation::TransportRequest&) {
    return ok(envelope(card(500))).withResponseDelay(2s);
  };
  serveHistory({msg(10, 10, kPeer)});
  open();
  const ChatContactCard ann{.userId = 42, .firstName = u"Ann"_s, .lastName = u"  brook"_s};

  runTask(controller()->sendSharedContact(ChatContactCard{.firstName = u"Nobody"_s}));
  EXPECT_EQ(count(post), 0) << "a contact without an account is not shared";

  auto task = controller()->sendSharedContact(ann);
  settle();
  const ChatMessage bubble = state().messages.first();
  ASSERT_EQ(state().messages.size(), 2);
  EXPECT_EQ(bubble.status, MessageDeliveryStatus::sending);
  EXPECT_EQ(bubble.content, MessageContent(ContactSharedContent{
                                .userId = 42, .firstName = u"Ann"_s, .lastNameInitial = u"B"_s}));
  ASSERT_EQ(count(post), 1);
  EXPECT_EQ(lastBody(post), foundation::Json({{"sharedUserId", 42}}));
  EXPECT_EQ(transport->requests().back().headers.value(u"Idempotency-Key"_s), bubble.localId);
  advance(2s);
  runTask(std::move(task));
  ASSERT_EQ(state().messages.size(), 2);
  EXPECT_EQ(state().messages[0].localId, bubble.localId) << "confirmed in place";
  EXPECT_EQ(state().messages[0].id, 500);
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::sent);
  EXPECT_TRUE(queued().isEmpty()) << "never an outbox row";
  EXPECT_EQ(ownSendsTold->value(0), u"1 CONTACT_SHARED "_s);

  // The realtime copy arrives before the reply: the bubble goes, the copy stays.
  routes[post] = [card](const foundation::TransportRequest&) {
    return ok(envelope(card(501))).withResponseDelay(2s);
  };
  auto second = controller()->sendSharedContact(ann);
  settle();
  publish(
      R"({"event":"message.created","id":501,"chatId":1,"senderId":7,"type":"CONTACT_SHARED","content":""})");
  advance(2s);
  runTask(std::move(second));
  EXPECT_EQ(ids(state()), (QList<qint64>{501, 500, 10}));

  // A refusal marks the bubble failed and reaches the caller with its reason.
  routes[post] = [](const foundation::TransportRequest&) {
    return refusal(403, "MESSENGER.CONTACT_SHARE_FORBIDDEN");
  };
  std::optional<ChatErrorReason> reason;
  try {
    runTask(controller()->sendSharedContact(ann));
  } catch (const ChatException& e) {
    reason = e.reason();
  }
  EXPECT_EQ(reason, ChatErrorReason::contactShareForbidden);
  ASSERT_EQ(state().messages.size(), 4);
  EXPECT_EQ(state().messages[0].status, MessageDeliveryStatus::failed);
  EXPECT_FALSE(state().messages[0].id);
}

TEST_F(ChatControllerSendingTest, TheChatListHearsOfEachQueuedSendAtOnceWithItsPreview) {
  serveHistory({msg(10, 10, kPeer)});
  open();  // the outbox does not drain: the sends stay queued, as while offline
  struct Case {
    const char* what;
    std::function<QCoro::Task<>()> send;
    QString told;
  };
  const QString clip = file(u"clip.mp4"_s);
  const QString photo = file(u"a.jpg"_s);
  const Case cases[] = {
      {"text", [&]() -> QCoro::Task<> { co_await controller()->sendText(u" Amen "_s); }, u"1 TEXT Amen"_s},
      {"photo with a caption",
       [&] { return controller()->sendImage(u" Easter "_s, {PendingImage{.bytes = "jpeg", .path = photo}}); },
       u"1 IMAGE Easter"_s},
      {"file, by its name",
       [&] { return controller()->sendFile("%PDF", u"minutes"_s, u" report.pdf "_s, u"application/pdf"_s); },
       u"1 FILE report.pdf"_s},
      {"poll, by its question",
       [&] {
         return controller()->sendPoll(u"Lunch?"_s, {u"Yes"_s, u"No"_s}, false, false);
       },
       u"1 POLL Lunch?"_s},
      {"video with a caption",
       [&] { return controller()->sendVideo(u"choir"_s, 4000, 720, std::nullopt, clip, 1280); },
       u"1 VIDEO choir"_s},
      {"album",
       [&] {
         return controller()->sendAlbum(
             u"trip"_s, {PendingMedia{.isVideo = false, .path = photo, .bytes = QByteArray("jpeg")},
                         PendingMedia{.isVideo = true, .path = clip, .durationMs = 1000}});
       },
       u"1 ALBUM trip"_s},
  };
  for (const Case& c : cases) {
    ownSendsTold->clear();
    runTask(c.send());
    EXPECT_EQ(*ownSendsTold, QStringList{c.told}) << c.what << ": told before anything was sent";
  }
  EXPECT_TRUE(sends->sent.isEmpty());
  ownSendsTold->clear();
  drain();
  EXPECT_EQ(sends->sent.size(), 6);
  EXPECT_TRUE(ownSendsTold->isEmpty()) << "the delivery does not tell it again";
}

TEST_F(ChatControllerSendingTest, APhotoGoesToTheWorkspaceOfItsChatNotTheActiveOne) {
  serveHistory({msg(10, 10, kPeer)});
  routes[u"GET /api/v1/chats/1"_s] = [](const foundation::TransportRequest&) {
    Json chat = chatObject(1, "GROUP");
    chat["workspaceId"] = 42;  // opened under the "All" scope while workspace 1 is active
    return ok(envelope(chat));
  };
  open();
  runTask(controller()->sendImage(QString(), {PendingImage{.bytes = "jpeg", .path = file(u"a.jpg"_s)}}));
  drain();
  ASSERT_EQ(sends->sent.size(), 1);
  EXPECT_EQ(uploader->workspaces, QList<std::optional<qint64>>{42});
}

}  // namespace
}  // namespace halvoren
