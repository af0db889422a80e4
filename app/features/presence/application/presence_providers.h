// Providers of presence: the repository, the polling controller, and the per-user interest, online flag and
// presence.
//
//   bool online = ref.watch(userOnlineProvider(peerId));      // registers the interest while watched
//   scope_.watch(userOnlineProvider(peerId), [this](bool online) { avatar_->setOnlineDot(online); });
//   scope_.watch(userPresenceProvider(peerId), [this](const PeerPresence& p) { header_->show(p); });
//
// The controller follows whether a window of the client is on screen, and the realtime connection.
// The interest and flag families are disposed with their last watcher; the controller lives for the
// process. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/features/presence/application/online_presence_controller.h"
#include "app/features/presence/data/presence_repository.h"
#include "app/features/presence/domain/peer_presence.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>
#include <variant>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<PresenceRepository>> presenceRepositoryProvider;

std::shared_ptr<OnlinePresenceController> makeOnlinePresenceController(foundation::Ref& ref);

extern const foundation::NotifierProvider<OnlinePresenceController> onlinePresenceControllerProvider;

// Exists while some view is interested in the user; its creation and disposal are the interest.
extern const foundation::ProviderFamily<std::monostate, qint64> presenceInterestProvider;

// Online only while the state is current (not connecting).
extern const foundation::ProviderFamily<bool, qint64> userOnlineProvider;

// What a view that names the user's presence shows; notifies when any of it changes.
extern const foundation::ProviderFamily<PeerPresence, qint64> userPresenceProvider;

}  // namespace halvoren
