#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/config_providers.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::shared_ptr<WorkspaceLogoMirror> buildWorkspaceLogoMirror(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  auto mirror = std::make_shared<WorkspaceLogoMirror>(WorkspaceLogoMirror::Dependencies{
      .logoStore = ref.watch(workspaceLogoStoreProvider),
      .appGroup = ref.watch(appGroupStoreProvider),
      .avatarCache = ref.watch(avatarCacheManagerProvider),
      .logoDirectory = ref.watch(pushLogoDirectoryProvider),
      // Read per list: a missing environment fails that list's mirroring, not the start-up step.
      .urlBases =
          [container] {
            const AppEnvironment env = container->read(appEnvironmentProvider);
            return MediaUrlBases{env.apiBaseUrl(), env.cdnBaseUrl()};
          },
  });
  std::weak_ptr<WorkspaceLogoMirror> weak = mirror;
  auto mirrorCurrent = [weak, container] {
    auto self = weak.lock();
    if (!self || container->read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated)
      return;
    if (auto list = container->read(workspaceLogoSourcesProvider)) {
      foundation::spawn(self->mirror(*list), QStringLiteral("[push]"));
    }
  };
  // Listened to, not watched: the written sets belong to the session, not to one build.
  ref.listen(
      authStateControllerProvider,
      [weak, mirrorCurrent](const auto&, const AuthState& state) {
        auto self = weak.lock();
        if (!self) return;
        if (state.kind() != AuthState::Kind::Authenticated) {
          self->resetSession();
        } else {
          mirrorCurrent();
        }
      },
      true);
  ref.listen(workspaceLogoSourcesProvider, [mirrorCurrent](const auto&, const auto&) { mirrorCurrent(); });
  return mirror;
}

}  // namespace halvoren
