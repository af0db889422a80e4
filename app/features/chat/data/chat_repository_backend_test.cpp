// ctest-label: realtime (loopback sockets and servers, on real time)
// ChatRepository against the local test backend over real HTTP and the real realtime server: what one user
// sends reaches the other live and in history, once, however often the send is repeated.
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository.h"

#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/data/message_history_page.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "app/features/chat/domain/chat_realtime_event.h"
#include "app/features/chat/domain/chat_role.h"
#include "app/features/chat/domain/pinned_message.h"
#include "app/features/chat/domain/unread_totals.h"
#include "foundation/async/fake_clock.h"
#include "foundation/realtime/centrifugo_client.h"
#include "foundation/realtime/centrifugo_subscription.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendSession;
using testing::TestBackend;

// A realtime connection of one signed-in user to one channel, through the client's own Centrifugo client,
// keeping the chat events it receives as parseChatRealtimeEvent reads them.
class ChatChannelListener {
 public:
  ChatChannelListener(const BackendSession& session, const QString& url, qint64 chatId,
                      foundation::Clock& clock)
      : userId_(session.userId), clock_(clock) {
    api::AuthApi auth(session.client);
    const QString channel = QStringLiteral("chat:%1").arg(chatId);
    foundation::CentrifugoClientConfig config;
    config.token = runTask(auth.getCentrifugoConnectionToken()).data.value().data.token;
    config.extraCaCertificates = testing::RealtimeTestServer::caCertificates();
    client_ = std::make_unique<foundation::CentrifugoClient>(url, config, clock);
    foundation::CentrifugoSubscriptionConfig subscription;
    subscription.token = runTask(auth.getCentrifugoSubscriptionToken(
                                     api::CentrifugoSubscriptionTokenRequest{.channel = channel}))
                             .data.value()
                             .data.token;
    subscription_ = client_->newSubscription(channel, subscription);
    subscribed_ = subscription_->subscribed().listen([this](const auto&) { ready_ = true; });
    publications_ = subscription_->publication().listen([this](const foundation::CentrifugoPublication& p) {
      if (auto event = readChatRealtimeEvent(p.json(), userId_, clock_.now())) events_.append(*event);
    });
    subscription_->subscribe();
    client_->connect();
    EXPECT_TRUE(spinUntil([&] { return ready_; }, 10s)) << "not subscribed";
  }

  // The messages of the created events received so far.
  QList<ChatMessage> created() const {
    QList<ChatMessage> messages;
    for (const ChatRealtimeEvent& event : events_) {
      if (const auto* incoming = std::get_if<IncomingMessageEvent>(&event))
        messages.append(incoming->message);
    }
    return messages;
  }

 private:
  qint64 userId_;
  foundation::Clock& clock_;
  std::unique_ptr<foundation::CentrifugoClient> client_;
  std::shared_ptr<foundation::CentrifugoSubscription> subscription_;
  foundation::Subscription subscribed_;
  foundation::Subscription publications_;
  bool ready_ = false;
  QList<ChatRealtimeEvent> events_;
};

class ChatRepositoryBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
  }

  std::shared_ptr<ChatRepository> repositoryOf(const BackendSession& session) {
    ChatRepository::Links links;
    links.isListable = isListableChat;
    return std::make_shared<ChatRepository>(session.client, std::make_shared<ChatsDao>(db_),
                                            std::make_shared<ChatMessagesDao>(db_),
                                            std::make_shared<ChatMetaDao>(db_), clock_, std::move(links));
  }

  static int countOf(const QList<ChatMessage>& messages, qint64 id) {
    return int(
        std::count_if(messages.begin(), messages.end(), [&](const ChatMessage& m) { return m.id == id; }));
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  std::shared_ptr<AppDatabase> db_;
};

TEST_F(ChatRepositoryBackendTest, ASentMessageReachesTheOtherUserLiveAndInHistoryOnce) {
  const BackendSession ann = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoPersonalChatId;
  ChatChannelListener live(boris, backend_.realtime().url(), chat, realClock_);
  const auto annRepo = repositoryOf(ann);
  const auto borisRepo = repositoryOf(boris);

  const ChatMessage sent =
      runTask(annRepo->sendText(chat, ann.userId, u"7c0e6f1a-local"_s, u"Увидимся в 10 / See you at ten"_s));
  ASSERT_TRUE(sent.id);
  EXPECT_TRUE(sent.isMine);

  ASSERT_TRUE(spinUntil([&] { return countOf(live.created(), *sent.id) > 0; }, 10s)) << "no created event";
  const ChatMessage arrived = live.created().constLast();
  EXPECT_EQ(arrived.id, sent.id);
  EXPECT_EQ(arrived.senderId, ann.userId);
  EXPECT_FALSE(arrived.isMine);
  EXPECT_EQ(arrived.content, sent.content);

  const MessageHistoryPage page = runTask(borisRepo->loadHistory(chat, boris.userId));
  ASSERT_FALSE(page.messages.isEmpty());
  EXPECT_EQ(page.messages.first().id, sent.id) << "the newest page starts with it";
  EXPECT_EQ(countOf(page.messages, *sent.id), 1);
  testing::settleDatabase(*db_);
  EXPECT_EQ(countOf(runTask(borisRepo->readCachedMessages(chat, boris.userId)), *sent.id), 1)
      << "and the first page was cached";

  // The same send again, as after a reply lost on the way: the server gives back the first message.
  const ChatMessage again =
      runTask(annRepo->sendText(chat, ann.userId, u"7c0e6f1a-local"_s, u"Увидимся в 10 / See you at ten"_s));
  EXPECT_EQ(again.id, sent.id);
  const MessageHistoryPage after = runTask(borisRepo->loadHistory(chat, boris.userId));
  EXPECT_EQ(countOf(after.messages, *sent.id), 1);
  EXPECT_EQ(after.messages.size(), page.messages.size()) << "nothing new was created";
  testing::settleDatabase(*db_);
  EXPECT_EQ(countOf(live.created(), *sent.id), 1) << "one created event";
}

TEST_F(ChatRepositoryBackendTest, RefusalsOfTheRealServerArriveAsChatErrors) {
  const BackendSession ann = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
  const auto repo = repositoryOf(ann);
  try {
    runTask(repo->loadHistory(TestBackend::demoOthersChatId, ann.userId));
    ADD_FAILURE() << "history of a chat the user is no member of";
  } catch (const ChatException& e) {
    EXPECT_EQ(e.reason(), ChatErrorReason::notParticipant);
    EXPECT_FALSE(e.isNetwork());
  }
  const ChatConversation group = runTask(repo->getConversation(TestBackend::demoGroupChatId));
  EXPECT_EQ(group.serverRole, GroupRole::owner);
  const QList<PinnedMessage> pins = runTask(repo->getPins(TestBackend::demoGroupChatId));
  EXPECT_EQ(pins.size(), 1);
  const ChatListPage first = runTask(repo->listChats(ann.userId));
  EXPECT_FALSE(first.items.isEmpty());
  testing::settleDatabase(*db_);
  EXPECT_EQ(runTask(repo->readCachedChats(ann.userId)).size(), first.items.size());
}

TEST_F(ChatRepositoryBackendTest, TheUnreadTotalCountsNewMessagesInAllAndUnderTheirWorkspace) {
  const BackendSession ann = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
  const auto annRepo = repositoryOf(ann);
  const auto borisRepo = repositoryOf(boris);
  const ChatConversation group = runTask(annRepo->getConversation(TestBackend::demoGroupChatId));
  ASSERT_TRUE(group.workspaceId);
  const qint64 workspace = *group.workspaceId;

  const std::optional<ChatUnreadBreakdown> before = runTask(annRepo->fetchUnreadBreakdown());
  ASSERT_TRUE(before);
  EXPECT_GE(before->total, before->unreadOf(workspace));

  runTask(borisRepo->sendText(TestBackend::demoGroupChatId, boris.userId, u"a1"_s, u"Rehearsal at six"_s));
  runTask(borisRepo->sendText(TestBackend::demoGroupChatId, boris.userId, u"a2"_s, u"Репетиция в шесть"_s));
  runTask(borisRepo->sendText(TestBackend::demoPersonalChatId, boris.userId, u"a3"_s, u"See you"_s));
  const std::optional<ChatUnreadBreakdown> after = runTask(annRepo->fetchUnreadBreakdown());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->total, before->total + 3);
  EXPECT_EQ(after->unreadOf(workspace), before->unreadOf(workspace) + 2)
      << "the personal chat has no workspace";
  EXPECT_EQ(runTask(annRepo->fetchUnreadTotal()), after->total);
  EXPECT_EQ(runTask(borisRepo->fetchUnreadTotal()), runTask(borisRepo->fetchUnreadBreakdown())->total)
      << "each user has their own count";
}

}  // namespace
}  // namespace halvoren
