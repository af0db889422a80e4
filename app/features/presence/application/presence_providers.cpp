#include "app/features/presence/application/presence_providers.h"

#include "app/core/realtime/realtime_providers.h"

namespace halvoren {

std::shared_ptr<OnlinePresenceController> makeOnlinePresenceController(foundation::Ref& ref) {
  auto controller = std::make_shared<OnlinePresenceController>(ref.watch(foundation::clockProvider),
                                                               ref.watch(presenceRepositoryProvider));
  std::weak_ptr<OnlinePresenceController> weak = controller;
  // Before the lifecycle has reported anything (or while it is not bound) the app counts as resumed. A
  // window behind another program's still shows its dots, so only one that nobody sees stops the poll.
  ref.listen(
      appOnScreenProvider,
      [weak](const std::optional<bool>& previous, bool onScreen) {
        auto self = weak.lock();
        if (!self) return;
        if (!previous) {
          if (!onScreen) self->setOnScreen(false);  // the initial reading: nothing to refresh yet
          return;
        }
        self->setOnScreen(onScreen);
      },
      true, [](std::exception_ptr) {});
  // Without a realtime connection (none configured, or it cannot be built) presence is polled as before.
  ref.listen(
      centrifugoConnectionStateProvider,
      [weak](const auto&, const foundation::AsyncValue<CentrifugoConnectionState>& next) {
        auto self = weak.lock();
        if (!self || !next.hasValue()) return;
        self->setRealtimeConnected(*next.value() == CentrifugoConnectionState::connected);
      },
      true, [](std::exception_ptr) {});
  return controller;
}

const foundation::Provider<std::shared_ptr<PresenceRepository>> presenceRepositoryProvider =
    foundation::Provider<std::shared_ptr<PresenceRepository>>::keepAlive(
        QStringLiteral("presenceRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<PresenceRepository>(
              std::make_shared<api::PresenceApi>(ref.watch(apiClientProvider)));
        });

const foundation::NotifierProvider<OnlinePresenceController> onlinePresenceControllerProvider =
    foundation::NotifierProvider<OnlinePresenceController>::keepAlive(
        QStringLiteral("onlinePresenceControllerProvider"), makeOnlinePresenceController);

const foundation::ProviderFamily<std::monostate, qint64> presenceInterestProvider =
    foundation::ProviderFamily<std::monostate, qint64>::autoDispose(
        QStringLiteral("presenceInterestProvider"), [](foundation::Ref& ref, const qint64& userId) {
          // Watching the notifier handle re-registers with a new controller after a reset.
          auto controller = ref.watch(onlinePresenceControllerProvider.notifier());
          controller->registerInterest(userId);
          ref.onDispose([controller, userId] { controller->unregisterInterest(userId); });
          return std::monostate{};
        });

const foundation::ProviderFamily<bool, qint64> userOnlineProvider =
    foundation::ProviderFamily<bool, qint64>::autoDispose(
        QStringLiteral("userOnlineProvider"), [](foundation::Ref& ref, const qint64& userId) {
          ref.watch(presenceInterestProvider(userId));
          return ref.watch(onlinePresenceControllerProvider.select([userId](const PresenceState& s) {
            const auto it = s.entries.constFind(userId);
            return !s.connecting && it != s.entries.constEnd() && it->online;
          }));
        });

const foundation::ProviderFamily<PeerPresence, qint64> userPresenceProvider =
    foundation::ProviderFamily<PeerPresence, qint64>::autoDispose(
        QStringLiteral("userPresenceProvider"), [](foundation::Ref& ref, const qint64& userId) {
          ref.watch(presenceInterestProvider(userId));
          return ref.watch(onlinePresenceControllerProvider.select([userId](const PresenceState& s) {
            PeerPresence shown{.connecting = s.connecting};
            if (const auto it = s.entries.constFind(userId); it != s.entries.constEnd()) {
              shown.online = !s.connecting && it->online;
              shown.lastSeenAt = it->lastSeenAt;
            }
            return shown;
          }));
        });

}  // namespace halvoren
