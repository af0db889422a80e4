#include "app/features/events/data/session_material_cache.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/media_auth_headers.h"
#include "app/core/auth/media_token_provider.h"
#include "app/core/storage/media_cache/auth_http_file_service.h"
#include "app/core/storage/media_cache/json_file_cache_index.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/di/clock_provider.h"

#include <QtCore/QDir>

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMaterialCacheName = u"halvorenEventMaterialCache"_s;
constexpr int kMaterialCacheObjects = 50;
constexpr std::chrono::seconds kMaterialStalePeriod{2592000};

}  // namespace

const foundation::Provider<std::shared_ptr<CacheManager>> sessionMaterialCacheManagerProvider =
    foundation::Provider<std::shared_ptr<CacheManager>>::keepAlive(
        u"sessionMaterialCacheManagerProvider"_s, [](foundation::Ref& ref) -> std::shared_ptr<CacheManager> {
          const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
          if (base.isEmpty()) return nullptr;
          auto clock = ref.watch(foundation::clockProvider);
          auto service = std::make_shared<AuthHttpFileService>(
              makeMediaFileHttpClient(ref.watch(httpTransportProvider)), ref.watch(mediaTokenProvider),
              ref.watch(mediaAuthHostsProvider));
          CacheManagerConfig config{
              .name = kMaterialCacheName,
              .baseDirectory = base,
              .stalePeriod = kMaterialStalePeriod,
              .maxNrOfCacheObjects = kMaterialCacheObjects,
              .index = std::make_shared<JsonFileCacheIndex>(
                  QDir(base).filePath(kMaterialCacheName + u".index.json"_s), clock),
              .fileService = service,
          };
          return std::make_shared<CacheManager>(std::move(config), clock);
        });

}  // namespace halvoren
