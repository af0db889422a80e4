// ctest-label: realtime (loopback sockets and servers, on real time)
// The open chat against the local test backend over real HTTP and the real realtime server, through the
// client's own realtime providers: what one user sends appears in the other's open chat without a refresh.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/domain/chat_list_visibility.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/app_directories.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/test_backend.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::BackendSession;
using testing::TestBackend;

class ChatControllerBackendTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    db_ = openDatabase();
  }
  void TearDown() override {
    // An open chat marks what it showed as read, and a mark that fails is retried seconds later: let every
    // mark reach the backend and its answer come back before the backend goes.
    settleClients();
    watch_.cancel();
    senderWatch_.cancel();
    container_.reset();
    sender_.reset();
    if (db_) testing::settleDatabase(*db_);
    if (senderDb_) testing::settleDatabase(*senderDb_);
  }

  // A client container signed in as `session`, on the backend's REST and realtime servers.
  void signInAs(const BackendSession& session) { container_ = clientOf(session, db_, directory() + u"/b"_s); }

  // The container of one user's client: its own database and folders, its outbox sending through the app's
  // own wiring (uploads and file store included).
  std::unique_ptr<foundation::ProviderContainer> clientOf(const BackendSession& session,
                                                          std::shared_ptr<AppDatabase> db, QString root) {
    transports_.push_back(session.transport);
    ChatRepository::Links links;
    links.isListable = isListableChat;
    auto repo = std::make_shared<ChatRepository>(session.client, std::make_shared<ChatsDao>(db),
                                                 std::make_shared<ChatMessagesDao>(db),
                                                 std::make_shared<ChatMetaDao>(db), clock_, std::move(links));
    std::shared_ptr<NetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
    std::shared_ptr<const foundation::AppDirectories> directories =
        std::make_shared<foundation::FakeAppDirectories>(root);
    return std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db),
        appDirectoriesProvider.overrideWithValue(directories),
        appResumedProvider.overrideWithValue(true),
        apiClientProvider.overrideWithValue(session.client),
        foundation::clockProvider.overrideWithValue(clock_),
        centrifugoConfigProvider.overrideWithValue(
            CentrifugoConfig{backend_.realtime().url(), testing::RealtimeTestServer::caCertificates()}),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(session.userId)),
        networkInterfaceProbeProvider.overrideWithValue(probe),
        chatRepositoryProvider.overrideWithValue(repo),
    });
  }

  // Whether the clients have nothing under way: no exchange of theirs unanswered, their databases idle.
  bool clientsIdle() const {
    for (const auto& transport : transports_) {
      if (transport->exchangesInFlight() > 0) return false;
    }
    return (!db_ || db_->connection().isIdle()) && (!senderDb_ || senderDb_->connection().isIdle());
  }
  // Until what the clients started is done and answered, and the UI queues are empty (at most 10 s).
  void settleClients() {
    const bool idle = spinUntil(
        [&] {
          foundation::testing::settleUi();
          return clientsIdle();
        },
        10s);
    EXPECT_TRUE(idle) << "the clients still have work under way";
  }
  // Until the signed-in client has handled every publication the realtime server sent on `channel` before
  // now: a marker published after them has come through the same socket, and the client has settled.
  void settleRealtime(const QString& channel, qint64 chat) {
    bool marked = false;
    foundation::Subscription marker = container_->read(chatChannelPublicationsProvider(chat))
                                          .listen([&](const foundation::CentrifugoPublication& p) {
                                            marked = marked || p.bytes().contains("test.marker");
                                          });
    ASSERT_GE(backend_.realtime().publish(channel, foundation::Json{{"event", "test.marker"}}), 1);
    EXPECT_TRUE(spinUntil([&] { return marked; }, 10s)) << "the marker did not come through";
    settleClients();
  }

  int historyRequests(qint64 chat) const {
    int n = 0;
    for (const auto& r : backend_.requests()) {
      n += r.method == u"GET"_s && r.path == u"/api/v1/chats/%1/messages"_s.arg(chat);
    }
    return n;
  }

  std::shared_ptr<foundation::Clock> clock_ = std::make_shared<foundation::SystemClock>();
  std::vector<std::shared_ptr<foundation::QtHttpTransport>> transports_;
  foundation::FakeClock backendClock_;
  TestBackend backend_{backendClock_};
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
  std::shared_ptr<AppDatabase> senderDb_;
  std::unique_ptr<foundation::ProviderContainer> sender_;
  foundation::Subscription senderWatch_;
};

TEST_F(ChatControllerBackendTest, AMessageFromTheOtherUserAppearsInTheOpenChatLive) {
  foundation::SystemClock realClock;
  const BackendSession ann = testing::signInToBackend(backend_, realClock, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock, TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoPersonalChatId;
  const ChatKey key{chat, std::nullopt};

  signInAs(boris);
  watch_ = container_->listen(
      chatControllerProvider(key), [](const auto&, const ChatState&) {}, true);
  ASSERT_TRUE(
      spinUntil([&] { return !container_->read(chatControllerProvider(key)).isLoadingInitial; }, 10s));
  auto channel = container_->read(channelSubscriptionProvider(u"chat:%1"_s.arg(chat)));
  ASSERT_TRUE(
      spinUntil([&] { return channel->state() == foundation::CentrifugoSubscriptionState::subscribed; }, 10s))
      << "the chat channel was not subscribed";
  // Going online restarts the loops once (regained connectivity); what counts is what follows the send.
  ASSERT_TRUE(spinUntil(
      [&] { return container_->read(connectivityControllerProvider) == ConnectivityStatus::online; }, 10s));
  settleClients();
  const int fetched = historyRequests(chat);

  const ChatMessage sent =
      runTask(std::make_shared<ChatRepository>(
                  ann.client, std::make_shared<ChatsDao>(db_), std::make_shared<ChatMessagesDao>(db_),
                  std::make_shared<ChatMetaDao>(db_), clock_, ChatRepository::Links{})
                  ->sendText(chat, ann.userId, u"0b9f-local"_s, u"Служба в 10 / Service at ten"_s));
  ASSERT_TRUE(sent.id);
  ASSERT_TRUE(spinUntil(
      [&] {
        const ChatState s = container_->read(chatControllerProvider(key));
        return !s.messages.isEmpty() && s.messages.first().id == sent.id;
      },
      10s))
      << "the message did not arrive";
  settleRealtime(u"chat:%1"_s.arg(chat), chat);
  const ChatMessage shown = container_->read(chatControllerProvider(key)).messages.first();
  EXPECT_FALSE(shown.isMine);
  EXPECT_EQ(shown.content, sent.content);
  EXPECT_EQ(historyRequests(chat), fetched) << "shown without asking for the history again";
}

TEST_F(ChatControllerBackendTest, ATextSentFromOneOpenChatIsShownLiveOnceInTheOthers) {
  foundation::SystemClock realClock;
  const BackendSession ann = testing::signInToBackend(backend_, realClock, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock, TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoPersonalChatId;
  const ChatKey key{chat, std::nullopt};

  signInAs(boris);
  watch_ = container_->listen(
      chatControllerProvider(key), [](const auto&, const ChatState&) {}, true);
  ASSERT_TRUE(
      spinUntil([&] { return !container_->read(chatControllerProvider(key)).isLoadingInitial; }, 10s));
  auto channel = container_->read(channelSubscriptionProvider(u"chat:%1"_s.arg(chat)));
  ASSERT_TRUE(spinUntil(
      [&] { return channel->state() == foundation::CentrifugoSubscriptionState::subscribed; }, 10s));
  const qsizetype before = container_->read(chatControllerProvider(key)).messages.size();

  senderDb_ = openDatabase(AppDatabaseOptions{.supportDirectory = [d = directory() + u"/a"_s] { return d; }});
  sender_ = clientOf(ann, senderDb_, directory() + u"/a"_s);
  senderWatch_ = sender_->listen(
      chatControllerProvider(key), [](const auto&, const ChatState&) {}, true);
  ASSERT_TRUE(spinUntil([&] { return !sender_->read(chatControllerProvider(key)).isLoadingInitial; }, 10s));
  auto annChat = sender_->read(chatControllerProvider(key).notifier());
  const QString text = u"Собираемся в 18:00 / We meet at six"_s;
  ASSERT_TRUE(runTask(annChat->sendText(text)));

  // Ann's bubble becomes the server's message; Boris sees it once, live.
  ASSERT_TRUE(spinUntil(
      [&] {
        const ChatState s = sender_->read(chatControllerProvider(key));
        return !s.messages.isEmpty() && s.messages.first().id.has_value();
      },
      10s))
      << "the message was not sent";
  const ChatMessage sent = sender_->read(chatControllerProvider(key)).messages.first();
  EXPECT_TRUE(sent.status == MessageDeliveryStatus::sent || sent.status == MessageDeliveryStatus::read)
      << "confirmed (Boris's open chat may already have read it)";
  ASSERT_TRUE(spinUntil(
      [&] {
        const ChatState s = container_->read(chatControllerProvider(key));
        return !s.messages.isEmpty() && s.messages.first().id == sent.id;
      },
      10s))
      << "the message did not arrive";
  settleRealtime(u"chat:%1"_s.arg(chat), chat);  // a late duplicate would have shown up by now
  const ChatState shown = container_->read(chatControllerProvider(key));
  EXPECT_EQ(shown.messages.size(), before + 1);
  EXPECT_EQ(std::count_if(shown.messages.cbegin(), shown.messages.cend(),
                          [&](const ChatMessage& m) { return m.id == sent.id; }),
            1);
  EXPECT_FALSE(shown.messages.first().isMine);
  EXPECT_EQ(shown.messages.first().content, MessageContent(TextContent{text}));
  int posts = 0;
  for (const auto& r : backend_.requests()) {
    posts += r.method == u"POST"_s && r.path == u"/api/v1/chats/%1/messages"_s.arg(chat);
  }
  EXPECT_EQ(posts, 1);
}

TEST_F(ChatControllerBackendTest, APhotoSentFromAnOpenChatIsUploadedAndReachesTheOtherUser) {
  foundation::SystemClock realClock;
  const BackendSession ann = testing::signInToBackend(backend_, realClock, TestBackend::demoPhone());
  const BackendSession boris = testing::signInToBackend(backend_, realClock, TestBackend::demoSecondPhone());
  const qint64 chat = TestBackend::demoPersonalChatId;
  const ChatKey key{chat, std::nullopt};

  signInAs(boris);
  watch_ = container_->listen(
      chatControllerProvider(key), [](const auto&, const ChatState&) {}, true);
  ASSERT_TRUE(
      spinUntil([&] { return !container_->read(chatControllerProvider(key)).isLoadingInitial; }, 10s));
  auto channel = container_->read(channelSubscriptionProvider(u"chat:%1"_s.arg(chat)));
  ASSERT_TRUE(spinUntil(
      [&] { return channel->state() == foundation::CentrifugoSubscriptionState::subscribed; }, 10s));

  senderDb_ = openDatabase(AppDatabaseOptions{.supportDirectory = [d = directory() + u"/a"_s] { return d; }});
  sender_ = clientOf(ann, senderDb_, directory() + u"/a"_s);
  senderWatch_ = sender_->listen(
      chatControllerProvider(key), [](const auto&, const ChatState&) {}, true);
  ASSERT_TRUE(spinUntil([&] { return !sender_->read(chatControllerProvider(key)).isLoadingInitial; }, 10s));
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(40, 90, 160));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  auto annChat = sender_->read(chatControllerProvider(key).notifier());
  runTask(annChat->sendImage(u"Зал / The hall"_s, {PendingImage{.bytes = png, .path = u"/pics/hall.png"_s}}));

  // Uploaded through the app's own upload pipeline, then sent: Ann's bubble becomes the server's message.
  ASSERT_TRUE(spinUntil(
      [&] {
        const ChatState s = sender_->read(chatControllerProvider(key));
        return !s.messages.isEmpty() && (s.messages.first().id.has_value() ||
                                         s.messages.first().status == MessageDeliveryStatus::failed);
      },
      15s))
      << "the photo was neither sent nor refused";
  const ChatMessage sent = sender_->read(chatControllerProvider(key)).messages.first();
  ASSERT_TRUE(sent.id.has_value()) << "the photo message failed";
  ASSERT_EQ(sent.attachments.size(), 1);
  EXPECT_GT(sent.attachments[0].mediaUploadId.value_or(0), 0);

  ASSERT_TRUE(spinUntil(
      [&] {
        const ChatState s = container_->read(chatControllerProvider(key));
        return !s.messages.isEmpty() && s.messages.first().id == sent.id;
      },
      10s))
      << "the photo did not reach the other user";
  const ChatMessage shown = container_->read(chatControllerProvider(key)).messages.first();
  EXPECT_EQ(shown.content, MessageContent(ImageContent{u"Зал / The hall"_s}));
  EXPECT_EQ(shown.attachments.size(), 1);
}

}  // namespace
}  // namespace halvoren
