// The open-chat controller on a ChatRepository over the fake transport and a real database, in a container
// whose clock, signed-in user, connectivity and realtime channels the test drives. Each REST operation
// answers from a route the test may replace; by default the chat is an empty personal chat.
//
//   routes[u"GET /api/v1/chats/1/messages"_s] = [](auto&) { return ok(historyPage({msg(10, 1, kPeer)})); };
//   open();                                     // the controller of chat 1, started
//   publish(R"({"event":"chat.typing","userId":8,"displayName":"Bob"})");
//   clock->advance(5s);
//   showOnScreen(false, 1);                     // the window goes behind, the chat still on its route
//
// The chat's list is taken to stand at its newest message, showing each message as it comes
// (`listAtNewest`), unless the test says otherwise.
//
// Sends go through a real message outbox (rows in the test's database, files in its folder) whose sends the
// test scripts in `sends` (by default the server answers with ids 1000, 1001, …) and whose drain runs only
// while `outboxDrains` is set (see drain()).
//
// Tests only. UI thread.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/features/chat/application/chat_media_prefetch.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/application/conversation/chat_channel_resubscriptions.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/conversation/own_message_sent.h"
#include "app/features/chat/application/outbox/compressing_send.h"
#include "app/features/chat/application/outbox/fake_chat_media_uploader.h"
#include "app/features/chat/application/outbox/message_outbox.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/chat/application/outbox/send_upload_keys.h"
#include "app/features/chat/application/outbox/video_send_pipeline.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_workspace_cache.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/json/lenient_json.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>

#include <deque>
#include <functional>
#include <memory>

namespace halvoren::testing {

// The routes of chat 1 that the tests count.
inline const QString kHistory = QStringLiteral("GET /api/v1/chats/1/messages");
inline const QString kMarkRead = QStringLiteral("POST /api/v1/chats/1/read");

// Where the test's window stands: in front or behind, and the chat that its route shows.
struct TestScreenFront {
  bool foreground = true;
  std::optional<qint64> openChatId;
  bool operator==(const TestScreenFront&) const = default;
};
class TestScreen : public foundation::StateNotifier<TestScreenFront> {
 public:
  TestScreen() : StateNotifier(TestScreenFront{}) {}
  explicit TestScreen(TestScreenFront front) : StateNotifier(front) {}
  void set(TestScreenFront front) { setState(front); }
};
inline const auto testScreenProvider =
    foundation::NotifierProvider<TestScreen>::keepAlive(QStringLiteral("testScreenProvider"));

// What the outbox's sends answer, in turn (then ok), and what they were given. Shared with the outbox's send
// function, so that a pass finishing late never reaches into a finished fixture.
struct ScriptedSends {
  std::deque<FakeSendOutcome> outcomes;
  QList<OutboxMessage> sent;
  qint64 nextId = 1000;
  // The server's message for `message`: the queued message with the next id, as its sender sees it.
  std::function<void(ChatMessage&)> shape;
};

class ChatControllerTestBase : public ChatRepositoryTestBase {
 protected:
  static constexpr qint64 kMe = 7;
  static constexpr qint64 kPeer = 8;
  using Route = std::function<foundation::FakeReply(const foundation::TransportRequest&)>;

  void SetUp() override {
    ChatRepositoryTestBase::SetUp();
    transport->setResponder([this](const foundation::TransportRequest& request) {
      const QString key = QString::fromLatin1(request.method) + u' ' + request.url.path();
      const auto it = routes.constFind(key);
      return it != routes.cend() ? (*it)(request) : defaultReply(key);
    });
  }
  void TearDown() override {
    stateSub_.cancel();
    container.reset();
    if (outbox) outbox->dispose();
    // Mark-read retries and other background work end before the database goes.
    for (int i = 0; i < 100 && clock->advanceToNextTimer(); ++i) {
    }
    settleDatabase(*db);
  }

  static foundation::FakeReply defaultReply(const QString& key) {
    if (key.endsWith(QStringLiteral("/messages"))) return ok(historyPage({}));
    if (key.endsWith(QStringLiteral("/participants")) || key.endsWith(QStringLiteral("/pins")))
      return ok(envelope(foundation::Json::array()));
    if (key.startsWith(QStringLiteral("GET /api/v1/chats/"))) return ok(envelope(chatObject(1, "PERSONAL")));
    return ok(envelope(nullptr));
  }

  // A text message of `sender`, sent `minute` minutes after 09:00 on 1 March 2026.
  static foundation::Json msg(qint64 id, int minute, qint64 sender, const char* text = "hello") {
    foundation::Json m = message(id, minute, text);
    m["senderId"] = sender;
    return m;
  }
  // Messages with ids from `first` down to `last`, newest first, one minute apart.
  static std::vector<foundation::Json> run(qint64 first, qint64 last, qint64 sender) {
    std::vector<foundation::Json> all;
    for (qint64 id = first; id >= last; --id) all.push_back(msg(id, static_cast<int>(id), sender));
    return all;
  }
  void serveHistory(std::vector<foundation::Json> page, bool hasMore = false, const char* cursor = nullptr) {
    routes[QStringLiteral("GET /api/v1/chats/1/messages")] = [page, hasMore,
                                                              cursor](const foundation::TransportRequest&) {
      return ok(historyPage(page, hasMore, cursor));
    };
  }

  // The outbox that the container's views share; made on first use, before the container.
  std::shared_ptr<MessageOutbox> makeOutbox() {
    if (outbox) return outbox;
    auto files =
        std::make_shared<OutboxFileStore>([d = directory()] { return d + QStringLiteral("/outbox"); });
    MessageOutbox::Deps deps;
    deps.clock = clock;
    deps.files = files;
    deps.store = std::make_shared<OutboxMessageStore>(std::make_shared<OutboxDao>(db), files);
    deps.send = [script = sends, c = std::shared_ptr<foundation::Clock>(clock)](
                    OutboxMessage message, qint64 userId) -> QCoro::Task<ChatMessage> {
      return answerSend(script, c, std::move(message), userId);
    };
    deps.uploader = [u = uploader] { return u; };
    deps.video = video;
    deps.compressing = std::make_shared<CompressingSend>();
    deps.keys = std::make_shared<SendUploadKeys>();
    deps.chatWorkspace = [this](qint64 chatId) -> std::optional<qint64> {
      return container ? chatWorkspaceLookupOf(*container)(chatId) : std::nullopt;
    };
    outbox = std::make_shared<MessageOutbox>(deps);
    outbox->setSession({.userId = kMe, .drainAllowed = outboxDrains, .workspaceId = 1});
    return outbox;
  }
  static QCoro::Task<ChatMessage> answerSend(std::shared_ptr<ScriptedSends> script,
                                             std::shared_ptr<foundation::Clock> clock, OutboxMessage message,
                                             qint64 userId) {
    script->sent.append(message);
    const FakeSendOutcome outcome = script->outcomes.empty() ? FakeSendOutcome::ok : script->outcomes.front();
    if (!script->outcomes.empty()) script->outcomes.pop_front();
    if (outcome != FakeSendOutcome::ok) std::rethrow_exception(fakeSendFailure(outcome));
    ChatMessage server = message.toChatMessage(userId);
    server.id = script->nextId++;
    server.localId = QStringLiteral("srv-") + QString::number(*server.id);
    server.sentAt = clock->now();
    server.status = MessageDeliveryStatus::sent;
    if (message.replyToMessageId) {
      server.replyTo = ReplyInfo{.messageId = *message.replyToMessageId, .type = QStringLiteral("TEXT")};
    }
    qint64 mediaId = 900;
    for (ChatAttachment& a : server.attachments) {
      a.mediaUploadId = mediaId++;
      a.localPath.reset();
    }
    if (script->shape) script->shape(server);
    co_return server;
  }
  // Lets the outbox's loop send what is queued (with the scripted answers).
  void drain() {
    outboxDrains = true;
    makeOutbox()->setSession({.userId = kMe, .drainAllowed = true, .workspaceId = 1});
    settle();
  }

  // What the open chats told the chat list of their own sent messages: "<chat id> <type> <text>".
  std::shared_ptr<QStringList> ownSendsTold = std::make_shared<QStringList>();
  // The chats the open chats told the chat list they had read.
  std::shared_ptr<QList<qint64>> readsTold = std::make_shared<QList<qint64>>();
  // What the open chats asked the media prefetcher: "<scope> +<base priority> <message ids>" per request of
  // messages, "<scope> cancelled" when a chat dropped what it queued.
  std::shared_ptr<QStringList> prefetches = std::make_shared<QStringList>();

  std::vector<foundation::Override> overrides() {
    std::shared_ptr<MessageOutbox> sharedOutbox = makeOutbox();
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    std::shared_ptr<NetworkInterfaceProbe> sharedProbe = probe;
    auto socketStream = socket.stream();
    auto chatStream = chatChannel.stream();
    auto subscribedStream = chatSubscribed.stream();
    auto userStream = userEvents.stream();
    return {
        appDatabaseProvider.overrideWithValue(db),
        testScreenProvider.overrideWith([front = TestScreenFront{foreground, openChatId}](foundation::Ref&) {
          return std::make_shared<TestScreen>(front);
        }),
        appResumedProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testScreenProvider).foreground; }),
        openChatIdProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testScreenProvider).openChatId; }),
        chatRepositoryProvider.overrideWithValue(repo),
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(signedIn ? std::optional<qint64>(kMe) : std::nullopt),
        networkInterfaceProbeProvider.overrideWithValue(sharedProbe),
        centrifugoConnectionStateProvider.overrideWith(
            [socketStream](foundation::Ref&) { return socketStream; }),
        reconnectSyncProvider.overrideWith(
            [](foundation::Ref&) { return std::make_shared<ReconnectSync>(); }),
        chatChannelPublicationsProvider.overrideWith(
            [chatStream](foundation::Ref&, const qint64&) { return chatStream; }),
        chatChannelResubscriptionsProvider.overrideWith(
            [subscribedStream](foundation::Ref&, const qint64&) { return subscribedStream; }),
        userRealtimeEventsProvider.overrideWith([userStream](foundation::Ref&) { return userStream; }),
        messageOutboxProvider.overrideWithValue(sharedOutbox),
        ownMessageSentProvider.overrideWithValue(
            OwnMessageSent([told = ownSendsTold](qint64 chatId, const QString& type, const QString& text) {
              told->append(QString::number(chatId) + u' ' + type + u' ' + text);
            })),
        chatReadLocallyProvider.overrideWithValue(
            ChatReadLocally([told = readsTold](qint64 chatId) { told->append(chatId); })),
        chatMediaPrefetchProvider.overrideWithValue(recordingPrefetch(prefetches)),
    };
  }

  static ChatMediaPrefetch recordingPrefetch(std::shared_ptr<QStringList> log) {
    ChatMediaPrefetch prefetch;
    prefetch.enqueue = [log](const QList<ChatMessage>& messages, std::optional<PrefetchChatKind>,
                             const QString& scope, int basePriority) {
      QStringList ids;
      for (const ChatMessage& m : messages) ids.append(QString::number(m.id.value_or(-1)));
      log->append(scope + QStringLiteral(" +") + QString::number(basePriority) + u' ' + ids.join(u','));
    };
    prefetch.cancelScope = [log](const QString& scope) { log->append(scope + QStringLiteral(" cancelled")); };
    return prefetch;
  }

  // Builds the controller of `key` and lets its start run as far as the replies allow.
  void open(ChatKey key = {1, std::nullopt}) {
    key_ = key;
    if (!container) container = std::make_unique<foundation::ProviderContainer>(overrides());
    stateSub_ = container->listen(
        chatControllerProvider(key),
        [this](const auto&, const ChatState& s) {
          states.append(s);
          if (listAtNewest) showNewestRow(s);
        },
        true);
    settle();
  }
  // What the chat's message list tells when it stands at the newest message: each message of another
  // member is on screen as it comes.
  void showNewestRow(const ChatState& s) {
    for (const ChatMessage& m : s.messages) {
      if (!m.id || m.isMine) continue;
      controller()->rowsShown(*m.id);
      return;
    }
  }
  void close() {
    stateSub_.cancel();
    settle();
  }
  // The window comes to the front or goes behind, and its route shows `chat` (none: another section).
  void showOnScreen(bool inFront, std::optional<qint64> chat) {
    foreground = inFront;
    openChatId = chat;
    if (container) container->read(testScreenProvider.notifier())->set({inFront, chat});
    settle();
  }
  std::shared_ptr<ChatController> controller() {
    return container->read(chatControllerProvider(key_).notifier());
  }
  ChatState state() { return container->read(chatControllerProvider(key_)); }
  SyncStatus syncStatus(const QString& key) { return container->read(listSyncStatusProvider(key)); }

  // Lets timers due now, posted events and database work run until all are quiet.
  void settle() { settleDatabase(*db, *clock); }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }
  // One publication arriving on its own, after the chat's last slice is done with: what comes sooner waits
  // for the slice pace (ChatRealtimeApplier::kSlicePace), which a burst test adds its events within.
  void publish(const char* json) {
    clock->advance(ChatRealtimeApplier::kSlicePace);
    chatChannel.add(foundation::CentrifugoPublication::of(
        foundation::parseJsonObjectStrictly(QByteArray(json)).value_or(foundation::Json())));
    settle();
  }
  void publishUser(const char* json) {
    if (auto event = parseUserRealtimeEvent(QByteArray(json))) userEvents.add(*event);
    settle();
  }

  // The requests so far to "METHOD path".
  int count(const QString& key) const {
    int n = 0;
    for (const auto& r : transport->requests())
      n += (QString::fromLatin1(r.method) + u' ' + r.url.path()) == key;
    return n;
  }
  // The body of the last request to "METHOD path".
  foundation::Json lastBody(const QString& key) const {
    const auto& all = transport->requests();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
      if ((QString::fromLatin1(it->method) + u' ' + it->url.path()) == key) {
        return foundation::parseJson(it->body.value_or(QByteArray("null")));
      }
    }
    return foundation::Json();
  }
  static QList<qint64> ids(const ChatState& s) {
    QList<qint64> out;
    for (const ChatMessage& m : s.messages) out.append(m.id.value_or(-1));
    return out;
  }

  QHash<QString, Route> routes;
  bool outboxDrains = false;
  std::shared_ptr<ScriptedSends> sends = std::make_shared<ScriptedSends>();
  std::shared_ptr<FakeChatMediaUploader> uploader = std::make_shared<FakeChatMediaUploader>();
  std::shared_ptr<VideoSendPipeline> video = std::make_shared<VideoSendPipeline>();
  std::shared_ptr<MessageOutbox> outbox;
  bool signedIn = true;
  // Whether the list the controller's screen would show stands at the newest message (see showNewestRow);
  // off, the test tells the controller what the list shows.
  bool listAtNewest = true;
  bool foreground = true;
  // The chat of the active route: the chat opened, unless a test moves it.
  std::optional<qint64> openChatId = 1;
  std::shared_ptr<FakeNetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
  foundation::StreamController<CentrifugoConnectionState> socket;
  foundation::StreamController<foundation::CentrifugoPublication> chatChannel;
  foundation::StreamController<foundation::CentrifugoSubscribedEvent> chatSubscribed;
  foundation::StreamController<UserRealtimeEvent> userEvents;
  std::unique_ptr<foundation::ProviderContainer> container;
  QList<ChatState> states;

 private:
  ChatKey key_;
  foundation::Subscription stateSub_;
};

}  // namespace halvoren::testing
