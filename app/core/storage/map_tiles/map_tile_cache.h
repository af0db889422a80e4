// MapTileCache: the map's raster tiles, fetched from the tile host with the configured User-Agent and no
// bearer token (the host is a third party's), kept on disk in their own file cache and decoded in memory.
// The disk cache holds at most a byte budget: a little after a burst of downloads it drops the least
// recently stored tiles until the rest fit, as its index names them oldest first, in one index write. Tiles
// are decoded on workers of the cache's own.
//
//   auto tiles = container.read(mapTileCacheProvider);      // null when there is no cache folder
//   if (auto image = tiles->cached(10, 619, 320)) draw(*image);
//   QImage image = co_await tiles->load(10, 619, 320);     // throws when it cannot be fetched or decoded
//
// Tiles stay valid for a week (the tile servers' usage rules ask clients to keep them at least that long
// rather than fetch again). UI thread only; keep it in a shared_ptr.
#pragma once

#include "app/core/config/maps_config.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class CacheManager;
class ImageLoader;

inline const QString mapTileCacheName = QStringLiteral("halvorenMapTiles");
inline constexpr qint64 kDefaultMapTileCacheBytes = 64LL * 1024 * 1024;

class MapTileCache : public std::enable_shared_from_this<MapTileCache> {
 public:
  // `files` is the tile file cache (its file service adds nothing of the session); `images` decodes and
  // keeps decoded tiles in memory.
  MapTileCache(std::shared_ptr<CacheManager> files, std::shared_ptr<ImageLoader> images, MapTileSource source,
               qint64 maxBytes, std::shared_ptr<foundation::Clock> clock);
  ~MapTileCache();

  std::optional<QImage> cached(int z, int x, int y) const;
  QCoro::Task<QImage> load(int z, int x, int y);
  // Drops the least recently stored tiles until the rest fit the budget (by the lengths the index keeps);
  // gives the bytes that remain.
  QCoro::Task<qint64> trim();

  const MapTileSource& source() const { return source_; }
  qint64 maxBytes() const { return maxBytes_; }
  // The cache key of a tile of this source (the host is part of it, so another host never serves old tiles).
  QString keyOf(int z, int x, int y) const;

 private:
  void scheduleTrim();
  static QCoro::Task<> runTrim(std::shared_ptr<MapTileCache> self);

  std::shared_ptr<CacheManager> files_;
  std::shared_ptr<ImageLoader> images_;
  MapTileSource source_;
  qint64 maxBytes_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer trimTimer_;
  bool trimming_ = false;
};

// The cache over mediaCacheBaseDirectoryProvider, mapTileSourceProvider, httpTransportProvider and the clock.
std::shared_ptr<MapTileCache> makeMapTileCache(foundation::Ref& ref);
// Possibly null (no cache folder): the map then draws its background only.
extern const foundation::Provider<std::shared_ptr<MapTileCache>> mapTileCacheProvider;

}  // namespace halvoren
