#include "app/core/realtime/realtime_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/error_service_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/errors/error_providers.h"
#include "app/core/realtime/centrifugo_channel_denied_exception.h"
#include "foundation/di/provider_container.h"
#include "foundation/realtime/centrifugo_unauthorized_error.h"

#include <stdexcept>

namespace halvoren {

namespace {

using foundation::CentrifugoClient;
using foundation::CentrifugoClientState;
using foundation::CentrifugoSubscription;
using foundation::Ref;

constexpr int kDenialLimit = 5;
const QString kUserChannelPrefix = QStringLiteral("user:");
const QString kPlatformChannel = QStringLiteral("platform-events");

CentrifugoConnectionState toConnectionState(CentrifugoClientState state) {
  switch (state) {
    case CentrifugoClientState::connected:
      return CentrifugoConnectionState::connected;
    case CentrifugoClientState::connecting:
      return CentrifugoConnectionState::connecting;
    case CentrifugoClientState::disconnected:
      break;
  }
  return CentrifugoConnectionState::disconnected;
}

bool isSignedIn(const AuthState& state) {
  return state.kind() == AuthState::Kind::Authenticated ||
         state.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
}

// The signed-in user's id, absent while unknown; members that watch it rebuild only when the id changes.
std::optional<qint64> watchUserId(Ref& ref) {
  return ref.watch(currentUserIdProvider.select(
      [](const foundation::AsyncValue<std::optional<qint64>>& value) -> std::optional<qint64> {
        return value.hasValue() ? *value.value() : std::nullopt;
      }));
}

QCoro::Task<QString> connectionTokenText(std::shared_ptr<CentrifugoTokenService> service) {
  const CentrifugoToken token = co_await service->getConnectionToken();
  co_return token.token;
}

// What the token getter of one channel subscription shares with its listeners.
struct ChannelGuard {
  QString channel;
  std::shared_ptr<CentrifugoTokenService> service;
  std::shared_ptr<RealtimeTrace> trace;
  std::shared_ptr<RealtimeHealthNotifier> health;
  int denials = 0;
  bool fused = false;
};

QCoro::Task<QString> subscriptionTokenText(std::shared_ptr<ChannelGuard> guard) {
  std::optional<CentrifugoToken> token;
  bool denied = false;
  try {
    token = co_await guard->service->getSubscriptionToken(guard->channel);
  } catch (const CentrifugoChannelDeniedException&) {
    denied = true;
  }
  if (!denied) {
    guard->denials = 0;
    guard->trace->channel(QStringLiteral("token.granted"), guard->channel);
    co_return token->token;
  }
  ++guard->denials;
  if (guard->denials < kDenialLimit) {
    guard->trace->channel(QStringLiteral("token.denied"), guard->channel, 403,
                          QStringLiteral("attempt %1 of %2").arg(guard->denials).arg(kDenialLimit));
    throw CentrifugoChannelDeniedException(guard->channel);
  }
  guard->trace->channel(QStringLiteral("token.fused"), guard->channel, 403,
                        QStringLiteral("denied %1 times in a row").arg(guard->denials));
  guard->fused = true;
  guard->health->clearChannel(guard->channel);
  throw foundation::CentrifugoUnauthorizedError();
}

}  // namespace

std::shared_ptr<CentrifugoTokenService> buildCentrifugoTokenService(Ref& ref) {
  return std::make_shared<CentrifugoTokenService>(
      std::make_shared<api::AuthApi>(ref.watch(apiClientProvider)), ref.watch(foundation::clockProvider));
}

std::shared_ptr<RealtimeTrace> buildRealtimeTrace(Ref& ref) {
  return std::make_shared<RealtimeTrace>(ref.watch(breadcrumbBufferProvider));
}

std::shared_ptr<RealtimeHealthNotifier> buildRealtimeHealthNotifier(Ref& ref) {
  return std::make_shared<RealtimeHealthNotifier>(ref.watch(foundation::clockProvider));
}

std::shared_ptr<CentrifugoClient> buildCentrifugoClient(Ref& ref) {
  const CentrifugoConfig config = ref.watch(centrifugoConfigProvider);
  if (!config.url.startsWith(QStringLiteral("wss://"))) {
    throw std::invalid_argument("Use wss:// for WebSocket URL to ensure TLS");
  }
  auto service = ref.watch(centrifugoTokenServiceProvider);
  auto clock = ref.watch(foundation::clockProvider);

  foundation::CentrifugoClientConfig clientConfig;
  clientConfig.getToken = [service] { return connectionTokenText(service); };
  clientConfig.timeout = std::chrono::seconds(10);
  clientConfig.minReconnectDelay = std::chrono::milliseconds(500);
  clientConfig.maxReconnectDelay = std::chrono::seconds(20);
  clientConfig.maxServerPingDelay = std::chrono::seconds(10);
  clientConfig.version = QString();
  clientConfig.extraCaCertificates = config.trustedCertificates;
  // The deleter keeps the clock alive for as long as the client, whoever holds it last.
  std::shared_ptr<CentrifugoClient> client(new CentrifugoClient(config.url, clientConfig, *clock),
                                           [clock](CentrifugoClient* c) { delete c; });
  ref.onDispose([client] { client->disconnect(); });
  // Only a signed-in session connects: signed out there is no token to get, and every attempt would fail.
  if (isSignedIn(ref.read(authStateControllerProvider))) client->connect();
  return client;
}

foundation::Stream<CentrifugoConnectionState> buildCentrifugoConnectionState(Ref& ref) {
  auto client = ref.watch(centrifugoClientProvider);
  auto trace = ref.read(realtimeTraceProvider);
  auto health = ref.read(realtimeHealthProvider.notifier());
  // Single-subscription: the current state added now waits for the provider's listener.
  auto out = std::make_shared<foundation::StreamController<CentrifugoConnectionState>>(
      foundation::StreamController<CentrifugoConnectionState>::single());
  auto publishState = [out, health](CentrifugoConnectionState state) {
    if (out->isClosed()) return;
    out->add(state);
    health->socketState(state);
  };
  publishState(toConnectionState(client->state()));
  ref.own(client->connecting().listen([trace, publishState](const foundation::CentrifugoConnectingEvent& e) {
    trace->connection(QStringLiteral("conn.connecting"), e.code, e.reason);
    publishState(CentrifugoConnectionState::connecting);
  }));
  ref.own(client->connected().listen([trace, publishState](const foundation::CentrifugoConnectedEvent&) {
    trace->connection(QStringLiteral("conn.connected"));
    publishState(CentrifugoConnectionState::connected);
  }));
  ref.own(
      client->disconnected().listen([trace, publishState](const foundation::CentrifugoDisconnectedEvent& e) {
        trace->connection(QStringLiteral("conn.disconnected"), e.code, e.reason);
        publishState(CentrifugoConnectionState::disconnected);
      }));
  ref.onDispose([out] { out->close(); });
  return out->stream();
}

std::shared_ptr<CentrifugoSubscription> buildChannelSubscription(Ref& ref, const QString& channel) {
  auto client = ref.watch(centrifugoClientProvider);
  auto service = ref.watch(centrifugoTokenServiceProvider);
  auto trace = ref.read(realtimeTraceProvider);
  auto health = ref.read(realtimeHealthProvider.notifier());
  const std::optional<qint64> userId = watchUserId(ref);

  bool otherIdentity = false;
  if (channel.startsWith(kUserChannelPrefix) && userId) {
    bool isNumber = false;
    const qint64 owner = channel.mid(kUserChannelPrefix.size()).toLongLong(&isNumber);
    otherIdentity = isNumber && owner != *userId;
  }

  auto guard = std::make_shared<ChannelGuard>(ChannelGuard{channel, service, trace, health});
  foundation::CentrifugoSubscriptionConfig config;
  config.getToken = [guard](QString) { return subscriptionTokenText(guard); };
  config.minResubscribeDelay = std::chrono::milliseconds(500);
  config.maxResubscribeDelay = std::chrono::seconds(20);
  // A member rebuilt after its watched values changed replaces its own earlier subscription.
  if (auto stale = client->getSubscription(channel)) client->removeSubscription(stale);
  auto sub = client->newSubscription(channel, config);

  ref.own(sub->subscribing().listen([guard](const foundation::CentrifugoSubscribingEvent& e) {
    guard->trace->channel(QStringLiteral("sub.subscribing"), guard->channel, e.code, e.reason);
    guard->health->channelPending(guard->channel);
  }));
  ref.own(sub->subscribed().listen([guard](const foundation::CentrifugoSubscribedEvent&) {
    guard->trace->channel(QStringLiteral("sub.subscribed"), guard->channel);
    guard->health->clearChannel(guard->channel);
  }));
  ref.own(sub->unsubscribed().listen([guard](const foundation::CentrifugoUnsubscribedEvent& e) {
    guard->trace->channel(QStringLiteral("sub.unsubscribed"), guard->channel, e.code, e.reason);
    if (guard->fused) {
      guard->health->clearChannel(guard->channel);
    } else {
      guard->health->channelPending(guard->channel);
    }
  }));
  ref.onDispose([client, sub, health, channel] {
    health->clearChannel(channel);
    client->removeSubscription(sub);
  });

  if (otherIdentity) {
    trace->channel(QStringLiteral("sub.identity-refused"), channel, std::nullopt,
                   QStringLiteral("channel belongs to another identity"));
    return sub;
  }
  health->channelPending(channel);
  sub->subscribe();
  return sub;
}

std::shared_ptr<ActiveSubscriptions> buildActiveSubscriptions(Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  return std::make_shared<ActiveSubscriptions>(
      ref.watch(chatChannelCapProvider),
      [container](const QString& channel) { container->invalidate(channelSubscriptionProvider(channel)); });
}

std::shared_ptr<ReconnectSync> buildReconnectSync(Ref& ref) {
  auto sync = std::make_shared<ReconnectSync>();
  std::weak_ptr<ReconnectSync> weak = sync;
  ref.listen(
      centrifugoConnectionStateProvider,
      [weak](const auto&, const foundation::AsyncValue<CentrifugoConnectionState>& next) {
        if (auto s = weak.lock()) s->onConnectionState(next);
      },
      true);
  return sync;
}

std::shared_ptr<RealtimeLifecycleController> buildRealtimeLifecycleController(Ref& ref) {
  auto client = ref.watch(centrifugoClientProvider);
  auto service = ref.watch(centrifugoTokenServiceProvider);
  foundation::ProviderContainer* container = &ref.container();
  RealtimeLifecycleController::Actions actions;
  actions.isDisconnected = [client] { return client->state() == CentrifugoClientState::disconnected; };
  actions.connect = [client] { client->connect(); };
  actions.signOut = [client, service, container] {
    client->disconnect();
    client->setToken(QString());
    service->clear();
    container->invalidate(channelSubscriptionProvider);
    container->invalidate(activeSubscriptionsProvider);
  };
  auto controller = std::make_shared<RealtimeLifecycleController>(std::move(actions));
  std::weak_ptr<RealtimeLifecycleController> weak = controller;
  ref.listen(authStateControllerProvider, [weak](const auto&, const AuthState& next) {
    if (auto c = weak.lock()) c->onSessionChanged(next);
  });
  return controller;
}

foundation::Stream<foundation::CentrifugoPublication> buildUserChannelPublications(Ref& ref) {
  const std::optional<qint64> userId = watchUserId(ref);
  if (!userId) return {};
  auto sub = ref.watch(channelSubscriptionProvider(kUserChannelPrefix + QString::number(*userId)));
  return sub->publication();
}

foundation::Stream<UserRealtimeEvent> buildUserRealtimeEvents(Ref& ref) {
  return ref.watch(userChannelPublicationsProvider)
      .transform<UserRealtimeEvent>([](auto& out, const foundation::CentrifugoPublication& publication) {
        if (auto event = readUserRealtimeEvent(publication.json())) out.add(std::move(*event));
      });
}

std::shared_ptr<PlatformEventsRealtime> buildPlatformEventsRealtime(Ref& ref) {
  if (!watchUserId(ref)) return nullptr;
  auto sub = ref.watch(channelSubscriptionProvider(kPlatformChannel));
  foundation::ProviderContainer* container = &ref.container();
  return std::make_shared<PlatformEventsRealtime>(
      sub->publication(), [container] { return container->read(maintenanceControllerProvider.notifier()); });
}

const foundation::Provider<CentrifugoConfig> centrifugoConfigProvider =
    foundation::Provider<CentrifugoConfig>::mustOverride(
        QStringLiteral("centrifugoConfigProvider"),
        QStringLiteral("centrifugoConfigProvider must be overridden with the app config"));

const foundation::Provider<std::shared_ptr<CentrifugoTokenService>> centrifugoTokenServiceProvider =
    foundation::Provider<std::shared_ptr<CentrifugoTokenService>>::keepAlive(
        QStringLiteral("centrifugoTokenServiceProvider"), buildCentrifugoTokenService);

const foundation::Provider<std::shared_ptr<RealtimeTrace>> realtimeTraceProvider =
    foundation::Provider<std::shared_ptr<RealtimeTrace>>::keepAlive(QStringLiteral("realtimeTraceProvider"),
                                                                    buildRealtimeTrace);

const foundation::NotifierProvider<RealtimeHealthNotifier> realtimeHealthProvider =
    foundation::NotifierProvider<RealtimeHealthNotifier>::keepAlive(QStringLiteral("realtimeHealthProvider"),
                                                                    buildRealtimeHealthNotifier);

const foundation::Provider<std::shared_ptr<foundation::CentrifugoClient>> centrifugoClientProvider =
    foundation::Provider<std::shared_ptr<foundation::CentrifugoClient>>::keepAlive(
        QStringLiteral("centrifugoClientProvider"), buildCentrifugoClient);

const foundation::StreamProvider<CentrifugoConnectionState> centrifugoConnectionStateProvider =
    foundation::StreamProvider<CentrifugoConnectionState>::keepAlive(
        QStringLiteral("centrifugoConnectionStateProvider"), buildCentrifugoConnectionState);

const foundation::ProviderFamily<std::shared_ptr<foundation::CentrifugoSubscription>, QString>
    channelSubscriptionProvider =
        foundation::ProviderFamily<std::shared_ptr<foundation::CentrifugoSubscription>, QString>::keepAlive(
            QStringLiteral("channelSubscriptionProvider"), buildChannelSubscription);

const foundation::Provider<int> chatChannelCapProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("chatChannelCapProvider"), [](foundation::Ref&) { return 120; });

const foundation::NotifierProvider<ActiveSubscriptions> activeSubscriptionsProvider =
    foundation::NotifierProvider<ActiveSubscriptions>::keepAlive(
        QStringLiteral("activeSubscriptionsProvider"), buildActiveSubscriptions);

const foundation::NotifierProvider<ReconnectSync> reconnectSyncProvider =
    foundation::NotifierProvider<ReconnectSync>::keepAlive(QStringLiteral("reconnectSyncProvider"),
                                                           buildReconnectSync);

const foundation::Provider<std::shared_ptr<RealtimeLifecycleController>> realtimeLifecycleControllerProvider =
    foundation::Provider<std::shared_ptr<RealtimeLifecycleController>>::keepAlive(
        QStringLiteral("realtimeLifecycleControllerProvider"), buildRealtimeLifecycleController);

const foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>
    userChannelPublicationsProvider =
        foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>::keepAlive(
            QStringLiteral("userChannelPublicationsProvider"), buildUserChannelPublications);

const foundation::Provider<foundation::Stream<UserRealtimeEvent>> userRealtimeEventsProvider =
    foundation::Provider<foundation::Stream<UserRealtimeEvent>>::keepAlive(
        QStringLiteral("userRealtimeEventsProvider"), buildUserRealtimeEvents);

const foundation::Provider<std::shared_ptr<PlatformEventsRealtime>> platformEventsRealtimeProvider =
    foundation::Provider<std::shared_ptr<PlatformEventsRealtime>>::keepAlive(
        QStringLiteral("platformEventsRealtimeProvider"), buildPlatformEventsRealtime);

}  // namespace halvoren
