#include "app/features/home/application/user_profile_changed_realtime.h"

#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/home/application/user_profile_providers.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <variant>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[UserProfileChanged]");

}  // namespace

UserProfileChangedRealtime::UserProfileChangedRealtime(foundation::Ref& ref) : container_(ref.container()) {
  // The events stream is rebuilt for each signed-in user (none while signed out), and this listener with it.
  const auto events = ref.watch(userRealtimeEventsProvider);
  subscription_ = events.listen([this](const UserRealtimeEvent& event) {
    if (const auto* change = std::get_if<UserProfileChangedEvent>(&event))
      foundation::spawn(apply(*change), kArea);
  });
}

UserProfileChangedRealtime::~UserProfileChangedRealtime() {
  subscription_.cancel();
  lifetime_.end();
}

QCoro::Task<> UserProfileChangedRealtime::apply(UserProfileChangedEvent event) {
  auto alive = lifetime_.token();
  auto order = order_;  // outlives this object while waiters queue on it
  auto guard = co_await order->lock();
  if (!alive) co_return;
  co_await applySteps(std::move(event));
}

QCoro::Task<> UserProfileChangedRealtime::applySteps(UserProfileChangedEvent event) {
  auto alive = lifetime_.token();
  // The value is kept: valueOrNull() points into it.
  const auto userId = container_.read(currentUserIdProvider);
  const auto signedIn = userId.valueOrNull();
  if (signedIn && *signedIn && **signedIn == event.userId) container_.invalidate(currentUserProfileProvider);

  std::shared_ptr<LinkedContactsRepository> contacts;
  try {
    contacts = container_.read(linkedContactsRepositoryProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kArea + QStringLiteral(" contacts unavailable: ") + QString::fromUtf8(e.what()));
  }
  if (contacts) {
    try {
      co_await contacts->updateAvatar(event.userId, event.avatarUrl);
    } catch (const std::exception&) {
      // A contact that cannot be patched now is refreshed by the next contacts sync.
    }
    if (!alive) co_return;
    if (event.firstName) {
      try {
        co_await contacts->updateCoMemberName(event.userId, *event.firstName, event.lastName);
      } catch (const std::exception&) {
      }
      if (!alive) co_return;
    }
  }

  const CachedChatPeerPatch patch = container_.read(cachedChatPeerPatchProvider);
  if (!patch) co_return;
  try {
    co_await patch(event);
  } catch (const std::exception&) {
    // The cached chat list is replaced by the next fetch of the list.
  }
}

const foundation::Provider<CachedChatPeerPatch> cachedChatPeerPatchProvider =
    foundation::Provider<CachedChatPeerPatch>::keepAlive(
        QStringLiteral("cachedChatPeerPatchProvider"),
        [](foundation::Ref&) { return CachedChatPeerPatch(); });

const foundation::Provider<std::shared_ptr<UserProfileChangedRealtime>> userProfileChangedRealtimeProvider =
    foundation::Provider<std::shared_ptr<UserProfileChangedRealtime>>::keepAlive(
        QStringLiteral("userProfileChangedRealtimeProvider"),
        [](foundation::Ref& ref) { return std::make_shared<UserProfileChangedRealtime>(ref); });

}  // namespace halvoren
