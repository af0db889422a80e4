#include "app/core/storage/media_cache/prefetch/media_prefetch_providers.h"

#include "app/core/storage/media_cache/media_autoload_controller.h"
#include "app/core/storage/media_cache/media_cache_janitor.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/storage/media_cache/network_kind_providers.h"

#include "foundation/async/spawn.h"

namespace halvoren {

std::shared_ptr<MediaPrefetchCoordinator> makeMediaPrefetchCoordinator(foundation::Ref& ref) {
  foundation::Ref handle = ref;
  MediaPrefetchReaders readers{
      .isForeground = [handle] { return handle.read(appResumedProvider); },
      .networkKind =
          [handle] {
            const auto value = handle.read(networkKindProvider);
            return value.hasValue() ? *value.value() : NetworkKind::wifi;
          },
      .policy = [handle] { return handle.read(mediaAutoloadControllerProvider); },
      .cacheManager = [handle] { return handle.read(mediaCacheManagerProvider); },
      .startTrim =
          [handle] {
            auto janitor = handle.read(mediaCacheJanitorProvider);
            foundation::spawn(janitor->trim(), QStringLiteral("[MediaCacheJanitor] trim failed:"));
          },
  };
  auto coordinator =
      std::make_shared<MediaPrefetchCoordinator>(std::move(readers), ref.watch(foundation::clockProvider));
  std::weak_ptr<MediaPrefetchCoordinator> weak = coordinator;
  ref.listen(appResumedProvider, [weak](const std::optional<bool>&, const bool& resumed) {
    if (auto c = weak.lock(); c && resumed) c->kick();
  });
  ref.listen(networkKindProvider, [weak](const std::optional<foundation::AsyncValue<NetworkKind>>&,
                                         const foundation::AsyncValue<NetworkKind>& next) {
    if (!next.hasValue() || *next.value() == NetworkKind::offline) return;
    if (auto c = weak.lock()) c->kick();
  });
  ref.onDispose([coordinator] { coordinator->dispose(); });
  return coordinator;
}

void resetMediaPrefetchForLogout(foundation::ProviderContainer& container) {
  container.read(mediaPrefetchCoordinatorProvider)->resetForLogout();
}

const foundation::Provider<std::shared_ptr<MediaPrefetchCoordinator>> mediaPrefetchCoordinatorProvider =
    foundation::Provider<std::shared_ptr<MediaPrefetchCoordinator>>::keepAlive(
        QStringLiteral("mediaPrefetchCoordinatorProvider"),
        [](foundation::Ref& ref) { return makeMediaPrefetchCoordinator(ref); });

}  // namespace halvoren
