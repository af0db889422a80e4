// Providers of presence: the repository, the polling controller, and the per-user interest and online flag.
//
//   bool online = ref.watch(userOnlineProvider(peerId));      // registers the interest while watched
//   scope_.watch(userOnlineProvider(peerId), [this](bool online) { avatar_->setOnlineDot(online); });
//
// The interest and flag families are disposed with their last watcher; the controller lives for the
// process. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/features/presence/online_presence_controller.h"
#include "app/features/presence/presence_repository.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>
#include <variant>

namespace halvoren {

inline const auto presenceRepositoryProvider =
    foundation::Provider<std::shared_ptr<PresenceRepository>>::keepAlive(
        QStringLiteral("presenceRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<PresenceRepository>(
              std::make_shared<api::PresenceApi>(ref.watch(apiClientProvider)));
        });

std::shared_ptr<OnlinePresenceController> makeOnlinePresenceController(foundation::Ref& ref);

inline const auto onlinePresenceControllerProvider =
    foundation::NotifierProvider<OnlinePresenceController>::keepAlive(
        QStringLiteral("onlinePresenceControllerProvider"), makeOnlinePresenceController);

// Exists while some view is interested in the user; its creation and disposal are the interest.
inline const auto presenceInterestProvider = foundation::ProviderFamily<std::monostate, qint64>::autoDispose(
    QStringLiteral("presenceInterestProvider"), [](foundation::Ref& ref, const qint64& userId) {
      // Watching the notifier handle re-registers with a new controller after a reset.
      auto controller = ref.watch(onlinePresenceControllerProvider.notifier());
      controller->registerInterest(userId);
      ref.onDispose([controller, userId] { controller->unregisterInterest(userId); });
      return std::monostate{};
    });

inline const auto userOnlineProvider = foundation::ProviderFamily<bool, qint64>::autoDispose(
    QStringLiteral("userOnlineProvider"), [](foundation::Ref& ref, const qint64& userId) {
      ref.watch(presenceInterestProvider(userId));
      return ref.watch(onlinePresenceControllerProvider.select([userId](const PresenceMap& entries) {
        const auto it = entries.constFind(userId);
        return it != entries.constEnd() && it->online;
      }));
    });

}  // namespace halvoren
