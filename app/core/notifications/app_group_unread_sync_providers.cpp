#include "app/core/auth/auth_state_controller.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSyncState(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  return std::make_shared<AppGroupUnreadSync>(AppGroupUnreadSync::Dependencies{
      .clock = ref.watch(foundation::clockProvider),
      .store = ref.watch(appGroupStoreProvider),
      .avatarCache = ref.watch(avatarCacheManagerProvider),
      .tokenStore = [container] { return container->read(tokenStoreProvider); },
  });
}

std::shared_ptr<AppGroupUnreadSync> buildAppGroupUnreadSync(foundation::Ref& ref) {
  auto sync = ref.watch(appGroupUnreadSyncStateProvider);
  const AuthState state = ref.watch(authStateControllerProvider);
  const qint64 attention = ref.watch(taskAttentionCountProvider).value_or(0);
  const qint64 remainder = ref.watch(serverUnreadRemainderProvider);
  ref.watch(appResumedProvider);
  switch (state.kind()) {
    case AuthState::Kind::Unauthenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace:
      sync->signedOut();
      return sync;
    case AuthState::Kind::AuthSessionResolving:
      return sync;
    case AuthState::Kind::Authenticated:
      break;
  }
  sync->signedIn(attention, remainder);
  ref.listen(
      chatListRowsProvider,
      [sync](const auto&, const std::optional<QList<ChatRowSummary>>& rows) {
        if (rows) foundation::spawn(sync->mirror(*rows), QStringLiteral("[notifications]"));
      },
      true);
  return sync;
}

}  // namespace halvoren
