#include "app/core/storage/map_tiles/map_tile_cache.h"

#include "app/core/storage/map_tiles/header_file_service.h"
#include "app/core/storage/media_cache/auth_http_file_service.h"
#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/decoded_image_cache.h"
#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/storage/media_cache/image_source.h"
#include "app/core/storage/media_cache/json_file_cache_index.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/async/worker_pool.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QDir>

namespace halvoren {

namespace {

using namespace std::chrono_literals;

// Trims run a little after a burst of downloads, not after each one.
constexpr foundation::Duration kTrimDelay = 2s;
constexpr std::chrono::seconds kTileStalePeriod = std::chrono::hours(24 * 7);
// The byte budget decides; the object limit only guards the index against absurd growth.
constexpr int kMaxTileFiles = 50000;
// Decoded tiles in memory: a few screens of 256 x 256 tiles at four bytes a pixel.
constexpr qint64 kDecodedTileBytes = 48LL * 1024 * 1024;

}  // namespace

MapTileCache::MapTileCache(std::shared_ptr<CacheManager> files, std::shared_ptr<ImageLoader> images,
                           MapTileSource source, qint64 maxBytes, std::shared_ptr<foundation::Clock> clock)
    : files_(std::move(files)),
      images_(std::move(images)),
      source_(std::move(source)),
      maxBytes_(maxBytes),
      clock_(std::move(clock)) {}

MapTileCache::~MapTileCache() = default;

QString MapTileCache::keyOf(int z, int x, int y) const {
  return QStringLiteral("map-tile:") + source_.tileUrl(z, x, y);
}

std::optional<QImage> MapTileCache::cached(int z, int x, int y) const {
  return images_->cached(mediaCacheImage(source_.tileUrl(z, x, y), keyOf(z, x, y), files_), 0);
}

QCoro::Task<QImage> MapTileCache::load(int z, int x, int y) {
  auto self = shared_from_this();
  QImage image = co_await images_->load(mediaCacheImage(source_.tileUrl(z, x, y), keyOf(z, x, y), files_), 0);
  scheduleTrim();
  co_return image;
}

void MapTileCache::scheduleTrim() {
  if (trimTimer_.isActive() || !clock_) return;
  std::weak_ptr<MapTileCache> weak = weak_from_this();
  trimTimer_ = clock_->singleShot(kTrimDelay, [weak] {
    if (auto self = weak.lock()) foundation::spawn(runTrim(self), QStringLiteral("[MapTileCache]"));
  });
}

QCoro::Task<> MapTileCache::runTrim(std::shared_ptr<MapTileCache> self) {
  if (self->trimming_) co_return;
  self->trimming_ = true;
  std::exception_ptr failure;
  try {
    co_await self->trim();
  } catch (...) {
    failure = std::current_exception();
  }
  self->trimming_ = false;
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<qint64> MapTileCache::trim() {
  auto self = shared_from_this();
  CacheEntriesOverBytes over = co_await files_->config().index->getObjectsOverBytes(maxBytes_);
  if (over.entries.isEmpty()) co_return over.keptBytes;
  co_await files_->removeEntries(over.entries);
  for (const CacheEntry& dropped : over.entries) images_->imageCache()->evictKey(dropped.key);
  co_return over.keptBytes;
}

std::shared_ptr<MapTileCache> makeMapTileCache(foundation::Ref& ref) {
  const QString base = ref.watch(mediaCacheBaseDirectoryProvider);
  if (base.isEmpty()) return nullptr;
  const MapTileSource source = ref.watch(mapTileSourceProvider);
  auto clock = ref.watch(foundation::clockProvider);
  // A plain client and no token source: tile hosts are someone else's, the session never goes there.
  auto plain = std::make_shared<AuthHttpFileService>(
      makeMediaFileHttpClient(ref.watch(httpTransportProvider)),
      std::make_shared<UnauthenticatedMediaTokenProvider>(), MediaAuthHosts{});
  auto service = std::make_shared<HeaderFileService>(
      plain, QMap<QString, QString>{{QStringLiteral("User-Agent"), source.userAgent}});
  CacheManagerConfig config{
      .name = mapTileCacheName,
      .baseDirectory = base,
      .stalePeriod = kTileStalePeriod,
      .maxNrOfCacheObjects = kMaxTileFiles,
      .index = std::make_shared<JsonFileCacheIndex>(
          QDir(base).filePath(mapTileCacheName + QStringLiteral(".index.json")), clock),
      .fileService = service,
  };
  auto files = std::make_shared<CacheManager>(std::move(config), clock);
  // Tiles are decoded on workers of their own: a pan asks for a row of them at once.
  auto images = std::make_shared<ImageLoader>(std::make_shared<DecodedImageCache>(kDecodedTileBytes), nullptr,
                                              std::make_shared<foundation::WorkerPool>(2));
  return std::make_shared<MapTileCache>(std::move(files), std::move(images), source,
                                        kDefaultMapTileCacheBytes, clock);
}

const foundation::Provider<std::shared_ptr<MapTileCache>> mapTileCacheProvider =
    foundation::Provider<std::shared_ptr<MapTileCache>>::keepAlive(
        QStringLiteral("mapTileCacheProvider"), [](foundation::Ref& ref) { return makeMapTileCache(ref); });

}  // namespace halvoren
