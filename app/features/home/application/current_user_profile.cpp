#include "app/features/home/application/current_user_profile.h"

#include "app/core/auth/current_user.h"
#include "app/features/home/application/user_profile_providers.h"
#include "foundation/async/error.h"

namespace halvoren {

namespace {

// The loaded user id (itself optional), or none while the id is still loading. Watching this selection
// instead of the id's builds keeps token refreshes, which rebuild the id with the same value, from fetching
// the profile again.
std::optional<std::optional<qint64>> loadedUserId(
    const foundation::AsyncValue<std::optional<qint64>>& value) {
  if (const auto* id = value.valueOrNull()) return *id;
  return std::nullopt;
}

}  // namespace

QCoro::Task<api::UserProfileResponse> currentUserProfile(foundation::Ref ref) {
  auto alive = ref.lifetimeToken();
  const auto loaded = ref.watch(currentUserIdProvider.select(loadedUserId));
  std::optional<qint64> userId;
  if (loaded) {
    userId = *loaded;
  } else {
    userId = co_await currentUserIdProvider.futureIn(ref.container());
    // The id's arrival changes the selection above and so starts a fresh build: this one stops here.
    if (!alive) co_return api::UserProfileResponse{};
  }
  if (!userId) throw foundation::StateError(QStringLiteral("No signed-in user — cannot fetch profile"));
  auto repository = ref.read(userProfileRepositoryProvider);
  co_return co_await repository->fetchOwnProfile();
}

const foundation::FutureProvider<api::UserProfileResponse> currentUserProfileProvider =
    foundation::FutureProvider<api::UserProfileResponse>::keepAlive(
        QStringLiteral("currentUserProfileProvider"), currentUserProfile);

}  // namespace halvoren
