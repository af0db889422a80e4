#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "app/core/storage/media_cache/auth_http_file_service.h"
#include "app/core/storage/media_cache/json_file_cache_index.h"

#include "app/core/storage/media_cache/private_cache_directory.h"

#include "app/core/platform/image_workers.h"

#include "foundation/ports/app_directories.h"

#include <QtCore/QDir>

namespace halvoren {

QString defaultMediaCacheBaseDirectory() {
  QString preferred;
  try {
    preferred = QDir(foundation::QtAppDirectories().applicationTemporaryDirectory())
                    .filePath(QStringLiteral("media"));
  } catch (const foundation::AppDirectoriesError&) {
  }
  return choosePrivateCacheDirectory(preferred, QDir::tempPath());
}

std::shared_ptr<foundation::HttpClient> makeMediaFileHttpClient(
    std::shared_ptr<foundation::HttpTransport> transport) {
  foundation::BaseOptions base;
  base.connectTimeout = std::chrono::seconds(15);
  base.receiveTimeout = std::chrono::seconds(60);
  base.responseType = foundation::ResponseType::bytes;
  base.implyContentType = false;
  base.maxResponseBytes = maxMediaDownloadBytes;
  return std::make_shared<foundation::HttpClient>(base, std::move(transport));
}

std::shared_ptr<CacheManager> makeAvatarCacheManager(foundation::Ref& ref) {
  const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
  if (base.isEmpty()) return nullptr;
  auto clock = ref.watch(foundation::clockProvider);
  auto service =
      std::make_shared<AuthHttpFileService>(makeMediaFileHttpClient(ref.watch(httpTransportProvider)),
                                            ref.watch(mediaTokenProvider), ref.watch(mediaAuthHostsProvider));
  CacheManagerConfig config{
      .name = avatarCacheName,
      .baseDirectory = base,
      .stalePeriod = std::chrono::seconds(2592000),
      .maxNrOfCacheObjects = 1000,
      .index = std::make_shared<JsonFileCacheIndex>(
          QDir(base).filePath(avatarCacheName + QStringLiteral(".index.json")), clock),
      .fileService = service,
  };
  return std::make_shared<CacheManager>(std::move(config), clock);
}

std::shared_ptr<CacheManager> makeStorageThumbCacheManager(foundation::Ref& ref) {
  const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
  if (base.isEmpty()) return nullptr;
  auto clock = ref.watch(foundation::clockProvider);
  // No hosts are allowed a token: thumbnails of this cache always go out without one.
  auto service = std::make_shared<AuthHttpFileService>(
      makeMediaFileHttpClient(ref.watch(httpTransportProvider)),
      std::make_shared<UnauthenticatedMediaTokenProvider>(), MediaAuthHosts{});
  CacheManagerConfig config{
      .name = storageThumbCacheName,
      .baseDirectory = base,
      .stalePeriod = std::chrono::seconds(2592000),
      .maxNrOfCacheObjects = 200,
      .index = std::make_shared<JsonFileCacheIndex>(
          QDir(base).filePath(storageThumbCacheName + QStringLiteral(".index.json")), clock),
      .fileService = service,
  };
  return std::make_shared<CacheManager>(std::move(config), clock);
}

const foundation::Provider<QString> mediaCacheBaseDirectoryProvider =
    foundation::Provider<QString>::keepAlive(
        QStringLiteral("mediaCacheBaseDirectoryProvider"),
        [](foundation::Ref&) { return defaultMediaCacheBaseDirectory(); });

const foundation::Provider<std::shared_ptr<CacheManager>> avatarCacheManagerProvider =
    foundation::Provider<std::shared_ptr<CacheManager>>::keepAlive(
        QStringLiteral("avatarCacheManagerProvider"),
        [](foundation::Ref& ref) { return makeAvatarCacheManager(ref); });

const foundation::Provider<std::shared_ptr<CacheManager>> storageThumbCacheManagerProvider =
    foundation::Provider<std::shared_ptr<CacheManager>>::keepAlive(
        QStringLiteral("storageThumbCacheManagerProvider"),
        [](foundation::Ref& ref) { return makeStorageThumbCacheManager(ref); });

const foundation::Provider<std::shared_ptr<DecodedImageCache>> decodedImageCacheProvider =
    foundation::Provider<std::shared_ptr<DecodedImageCache>>::keepAlive(
        QStringLiteral("decodedImageCacheProvider"),
        [](foundation::Ref&) { return std::make_shared<DecodedImageCache>(); });

const foundation::Provider<std::shared_ptr<ImageLoader>> imageLoaderProvider =
    foundation::Provider<std::shared_ptr<ImageLoader>>::keepAlive(
        QStringLiteral("imageLoaderProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ImageLoader>(ref.watch(decodedImageCacheProvider),
                                               makeMediaFileHttpClient(ref.watch(httpTransportProvider)),
                                               ref.watch(imageWorkersProvider));
        });

}  // namespace halvoren
