#include "app/core/storage/media_cache/media_cache_providers.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/media_cache/auth_http_file_service.h"
#include "app/core/storage/media_cache/media_cache_dao.h"
#include "app/core/storage/media_cache/media_cache_index_repository.h"
#include "app/core/storage/media_cache/media_cache_janitor.h"

#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/di/container_reader.h"

#include <QtCore/QDir>

namespace halvoren {

using foundation::containerReader;

std::shared_ptr<MediaCacheDao> makeMediaCacheDao(foundation::Ref& ref) {
  return std::make_shared<MediaCacheDao>(ref.watch(appDatabaseProvider));
}

std::shared_ptr<MediaCacheIndexRepository> makeMediaCacheIndexRepository(foundation::Ref& ref) {
  // The budget is read at each query, not watched: a budget change must not rebuild the cache. Queries run
  // long after this build, so the read goes through the container.
  return std::make_shared<MediaCacheIndexRepository>(
      ref.watch(mediaCacheDaoProvider), ref.watch(foundation::clockProvider),
      containerReader(ref, mediaCacheBudgetControllerProvider));
}

std::shared_ptr<CacheManager> makeMediaCacheManager(foundation::Ref& ref) {
  const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
  if (base.isEmpty()) return nullptr;
  auto clock = ref.watch(foundation::clockProvider);
  auto service =
      std::make_shared<AuthHttpFileService>(makeMediaFileHttpClient(ref.watch(httpTransportProvider)),
                                            ref.watch(mediaTokenProvider), ref.watch(mediaAuthHostsProvider));
  CacheManagerConfig config{
      .name = mediaCacheName,
      .baseDirectory = base,
      .stalePeriod = std::chrono::seconds(2592000),
      .maxNrOfCacheObjects = MediaCacheJanitor::maxObjects,
      .index = ref.watch(mediaCacheIndexRepositoryProvider),
      .fileService = service,
  };
  return std::make_shared<CacheManager>(std::move(config), clock);
}

std::shared_ptr<MediaCacheJanitor> makeMediaCacheJanitor(foundation::Ref& ref) {
  // The managers are read when a trim runs, long after this build: through the container.
  const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
  const QString avatarDirectory = base.isEmpty() ? QString() : QDir(base).filePath(avatarCacheName);
  MediaCacheJanitorDeps deps{
      .dao = ref.watch(mediaCacheDaoProvider),
      .index = ref.watch(mediaCacheIndexRepositoryProvider),
      .mediaManager = containerReader(ref, mediaCacheManagerProvider),
      .avatarManager = containerReader(ref, avatarCacheManagerProvider),
      .storageThumbManager = containerReader(ref, storageThumbCacheManagerProvider),
      .imageCache = containerReader(ref, decodedImageCacheProvider),
      .measureAvatarDirectory = [avatarDirectory] { return measureDirectoryBytes(avatarDirectory); },
      .clock = ref.watch(foundation::clockProvider),
  };
  auto janitor = std::make_shared<MediaCacheJanitor>(std::move(deps));
  std::weak_ptr<MediaCacheJanitor> weak = janitor;
  ref.listen(mediaCacheBudgetControllerProvider,
             [weak](const std::optional<MediaCacheBudget>& previous, const MediaCacheBudget& next) {
               auto janitor = weak.lock();
               if (!janitor || !previous || *previous == next) return;
               foundation::spawn(janitor->trim(), QStringLiteral("[MediaCacheJanitor] trim failed:"));
             });
  return janitor;
}

namespace {

template <typename P>
auto readOrNone(foundation::ProviderContainer& container, const P& provider)
    -> decltype(container.read(provider)) {
  try {
    return container.read(provider);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

QCoro::Task<> emptyMediaFileCaches(foundation::ProviderContainer& container) {
  // Everything is read before the first await: the container is not touched afterwards.
  QList<std::shared_ptr<CacheManager>> managers;
  managers << readOrNone(container, mediaCacheManagerProvider)
           << readOrNone(container, avatarCacheManagerProvider)
           << readOrNone(container, storageThumbCacheManagerProvider);
  std::shared_ptr<DecodedImageCache> images = readOrNone(container, decodedImageCacheProvider);
  for (const auto& manager : managers) {
    if (!manager) continue;
    try {
      co_await manager->emptyCache();
    } catch (...) {
    }
  }
  if (images) images->clear();
}

const foundation::Provider<std::shared_ptr<MediaCacheDao>> mediaCacheDaoProvider =
    foundation::Provider<std::shared_ptr<MediaCacheDao>>::keepAlive(
        QStringLiteral("mediaCacheDaoProvider"), [](foundation::Ref& ref) { return makeMediaCacheDao(ref); });

const foundation::Provider<std::shared_ptr<MediaCacheIndexRepository>> mediaCacheIndexRepositoryProvider =
    foundation::Provider<std::shared_ptr<MediaCacheIndexRepository>>::keepAlive(
        QStringLiteral("mediaCacheIndexRepositoryProvider"),
        [](foundation::Ref& ref) { return makeMediaCacheIndexRepository(ref); });

const foundation::Provider<std::shared_ptr<CacheManager>> mediaCacheManagerProvider =
    foundation::Provider<std::shared_ptr<CacheManager>>::keepAlive(
        QStringLiteral("mediaCacheManagerProvider"),
        [](foundation::Ref& ref) { return makeMediaCacheManager(ref); });

const foundation::Provider<std::shared_ptr<MediaCacheJanitor>> mediaCacheJanitorProvider =
    foundation::Provider<std::shared_ptr<MediaCacheJanitor>>::keepAlive(
        QStringLiteral("mediaCacheJanitorProvider"),
        [](foundation::Ref& ref) { return makeMediaCacheJanitor(ref); });

}  // namespace halvoren
