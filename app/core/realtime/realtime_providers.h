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
//   // the signed-in user's channel: its publications or their events; an empty stream while signed out
//   ref.own(ref.watch(userChannelPublicationsProvider).listen([](const CentrifugoPublication& p) {
//     if (p.json().value("type", "") == "contacts.directory_changed") refresh();   // the value read once
//   }));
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
#include "foundation/di/clock_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"
#include "foundation/realtime/centrifugo_client.h"
#include "foundation/realtime/centrifugo_subscription.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<CentrifugoConfig> centrifugoConfigProvider;

std::shared_ptr<CentrifugoTokenService> buildCentrifugoTokenService(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<CentrifugoTokenService>> centrifugoTokenServiceProvider;

std::shared_ptr<RealtimeTrace> buildRealtimeTrace(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<RealtimeTrace>> realtimeTraceProvider;

std::shared_ptr<RealtimeHealthNotifier> buildRealtimeHealthNotifier(foundation::Ref& ref);
extern const foundation::NotifierProvider<RealtimeHealthNotifier> realtimeHealthProvider;

// Refuses a URL that does not begin with "wss://" (std::invalid_argument "Use wss:// for WebSocket URL to
// ensure TLS"); every reader then fails.
std::shared_ptr<foundation::CentrifugoClient> buildCentrifugoClient(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<foundation::CentrifugoClient>> centrifugoClientProvider;

foundation::Stream<CentrifugoConnectionState> buildCentrifugoConnectionState(foundation::Ref& ref);
extern const foundation::StreamProvider<CentrifugoConnectionState> centrifugoConnectionStateProvider;

// One subscription per channel name; invalidating a member unsubscribes and removes it from the client.
std::shared_ptr<foundation::CentrifugoSubscription> buildChannelSubscription(foundation::Ref& ref,
                                                                             const QString& channel);
extern const foundation::ProviderFamily<std::shared_ptr<foundation::CentrifugoSubscription>, QString>
    channelSubscriptionProvider;

extern const foundation::Provider<int> chatChannelCapProvider;

std::shared_ptr<ActiveSubscriptions> buildActiveSubscriptions(foundation::Ref& ref);
extern const foundation::NotifierProvider<ActiveSubscriptions> activeSubscriptionsProvider;

std::shared_ptr<ReconnectSync> buildReconnectSync(foundation::Ref& ref);
extern const foundation::NotifierProvider<ReconnectSync> reconnectSyncProvider;

std::shared_ptr<RealtimeLifecycleController> buildRealtimeLifecycleController(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<RealtimeLifecycleController>>
    realtimeLifecycleControllerProvider;

// The publications of "user:" + the signed-in user's id, each with the value read from its frame (shared by
// every listener: nobody parses it again); a stream that never emits while nobody is signed in. A new stream
// (rebuild) whenever the signed-in user changes.
foundation::Stream<foundation::CentrifugoPublication> buildUserChannelPublications(foundation::Ref& ref);
extern const foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>
    userChannelPublicationsProvider;

// The same publications read by readUserRealtimeEvent; unknown or malformed ones are skipped.
foundation::Stream<UserRealtimeEvent> buildUserRealtimeEvents(foundation::Ref& ref);
extern const foundation::Provider<foundation::Stream<UserRealtimeEvent>> userRealtimeEventsProvider;

// Empty (nullptr) while nobody is signed in.
std::shared_ptr<PlatformEventsRealtime> buildPlatformEventsRealtime(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<PlatformEventsRealtime>> platformEventsRealtimeProvider;

}  // namespace halvoren
