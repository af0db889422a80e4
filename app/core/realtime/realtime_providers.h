// Providers of the realtime connection: the one client of the process, its state, the channel
// subscriptions, the health watchdog, the reconnect counter, the session lifecycle and the user and
// platform channels. All live for the container's life (nothing here is auto-disposed).
//
//   // start-up
//   ProviderContainer c({centrifugoConfigProvider.overrideWithValue(CentrifugoConfig{env.realtimeUrl(), {}}),
//   …}); c.read(realtimeLifecycleControllerProvider);            // connects while signed in, tears down at
//   sign-out
//
//   // connection state (connectivity) and reconnects (sync)
//   ref.listen(centrifugoConnectionStateProvider, [](const auto&, const
//   AsyncValue<CentrifugoConnectionState>& v) { … }); ref.listen(reconnectSyncProvider, [](const auto&, int
//   count) { … });
//
//   // a chat channel: touch first, then read its subscription and take its streams
//   ref.read(activeSubscriptionsProvider.notifier())->touch(u"chat:42"_s);
//   auto sub = ref.read(channelSubscriptionProvider(u"chat:42"_s));
//   Subscription s = sub->publication().listen([](const CentrifugoPublication& p) { … });
//
//   // the signed-in user's channel: raw bytes or parsed events; an empty stream while signed out
//   auto bytes = ref.watch(userChannelPublicationsProvider);   // foundation::Stream<QByteArray>
//   auto events = ref.watch(userRealtimeEventsProvider);       // foundation::Stream<UserRealtimeEvent>
//
//   // health for the banner
//   const RealtimeHealth& health = ref.watch(realtimeHealthProvider);
//
// The client connects on creation only when a session is signed in, and afterwards follows the session
// through the lifecycle controller. UI thread only.
#pragma once

#include "app/core/realtime/active_subscriptions.h"
#include "app/core/realtime/centrifugo_config.h"
#include "app/core/realtime/centrifugo_connection_state.h"
#include "app/core/realtime/centrifugo_token_service.h"
#include "app/core/realtime/platform_events_realtime.h"
#include "app/core/realtime/realtime_health_notifier.h"
#include "app/core/realtime/realtime_lifecycle_controller.h"
#include "app/core/realtime/realtime_trace.h"
#include "app/core/realtime/reconnect_sync.h"
#include "app/core/realtime/user_realtime_event.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/realtime/centrifugo_client.h"
#include "foundation/realtime/centrifugo_subscription.h"

#include <memory>

namespace halvoren {

inline const auto centrifugoConfigProvider = foundation::Provider<CentrifugoConfig>::mustOverride(
    QStringLiteral("centrifugoConfigProvider"),
    QStringLiteral("centrifugoConfigProvider must be overridden with the app config"));

std::shared_ptr<CentrifugoTokenService> buildCentrifugoTokenService(foundation::Ref& ref);
inline const auto centrifugoTokenServiceProvider =
    foundation::Provider<std::shared_ptr<CentrifugoTokenService>>::keepAlive(
        QStringLiteral("centrifugoTokenServiceProvider"), buildCentrifugoTokenService);

std::shared_ptr<RealtimeTrace> buildRealtimeTrace(foundation::Ref& ref);
inline const auto realtimeTraceProvider = foundation::Provider<std::shared_ptr<RealtimeTrace>>::keepAlive(
    QStringLiteral("realtimeTraceProvider"), buildRealtimeTrace);

std::shared_ptr<RealtimeHealthNotifier> buildRealtimeHealthNotifier(foundation::Ref& ref);
inline const auto realtimeHealthProvider = foundation::NotifierProvider<RealtimeHealthNotifier>::keepAlive(
    QStringLiteral("realtimeHealthProvider"), buildRealtimeHealthNotifier);

// Refuses a URL that does not begin with "wss://" (std::invalid_argument "Use wss:// for WebSocket URL to
// ensure TLS"); every reader then fails.
std::shared_ptr<foundation::CentrifugoClient> buildCentrifugoClient(foundation::Ref& ref);
inline const auto centrifugoClientProvider =
    foundation::Provider<std::shared_ptr<foundation::CentrifugoClient>>::keepAlive(
        QStringLiteral("centrifugoClientProvider"), buildCentrifugoClient);

foundation::Stream<CentrifugoConnectionState> buildCentrifugoConnectionState(foundation::Ref& ref);
inline const auto centrifugoConnectionStateProvider =
    foundation::StreamProvider<CentrifugoConnectionState>::keepAlive(
        QStringLiteral("centrifugoConnectionStateProvider"), buildCentrifugoConnectionState);

// One subscription per channel name; invalidating a member unsubscribes and removes it from the client.
std::shared_ptr<foundation::CentrifugoSubscription> buildChannelSubscription(foundation::Ref& ref,
                                                                             const QString& channel);
inline const auto channelSubscriptionProvider =
    foundation::ProviderFamily<std::shared_ptr<foundation::CentrifugoSubscription>, QString>::keepAlive(
        QStringLiteral("channelSubscriptionProvider"), buildChannelSubscription);

inline const auto chatChannelCapProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("chatChannelCapProvider"), [](foundation::Ref&) { return 120; });

std::shared_ptr<ActiveSubscriptions> buildActiveSubscriptions(foundation::Ref& ref);
inline const auto activeSubscriptionsProvider = foundation::NotifierProvider<ActiveSubscriptions>::keepAlive(
    QStringLiteral("activeSubscriptionsProvider"), buildActiveSubscriptions);

std::shared_ptr<ReconnectSync> buildReconnectSync(foundation::Ref& ref);
inline const auto reconnectSyncProvider = foundation::NotifierProvider<ReconnectSync>::keepAlive(
    QStringLiteral("reconnectSyncProvider"), buildReconnectSync);

std::shared_ptr<RealtimeLifecycleController> buildRealtimeLifecycleController(foundation::Ref& ref);
inline const auto realtimeLifecycleControllerProvider =
    foundation::Provider<std::shared_ptr<RealtimeLifecycleController>>::keepAlive(
        QStringLiteral("realtimeLifecycleControllerProvider"), buildRealtimeLifecycleController);

// The publications of "user:" + the signed-in user's id, as the payload bytes; a stream that never emits
// while nobody is signed in. A new stream (rebuild) whenever the signed-in user changes.
foundation::Stream<QByteArray> buildUserChannelPublications(foundation::Ref& ref);
inline const auto userChannelPublicationsProvider =
    foundation::Provider<foundation::Stream<QByteArray>>::keepAlive(
        QStringLiteral("userChannelPublicationsProvider"), buildUserChannelPublications);

// The same publications parsed by parseUserRealtimeEvent; unknown or malformed ones are skipped.
foundation::Stream<UserRealtimeEvent> buildUserRealtimeEvents(foundation::Ref& ref);
inline const auto userRealtimeEventsProvider =
    foundation::Provider<foundation::Stream<UserRealtimeEvent>>::keepAlive(
        QStringLiteral("userRealtimeEventsProvider"), buildUserRealtimeEvents);

// Empty (nullptr) while nobody is signed in.
std::shared_ptr<PlatformEventsRealtime> buildPlatformEventsRealtime(foundation::Ref& ref);
inline const auto platformEventsRealtimeProvider =
    foundation::Provider<std::shared_ptr<PlatformEventsRealtime>>::keepAlive(
        QStringLiteral("platformEventsRealtimeProvider"), buildPlatformEventsRealtime);

}  // namespace halvoren
