#include "app/main/root/map_tile_cache_loader.h"

#include "app/core/storage/map_tiles/map_tile_cache.h"

#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::shared_ptr<MapTileCache> MapTileCacheLoader::cache() const {
  return container_.read(mapTileCacheProvider);
}

std::optional<QImage> MapTileCacheLoader::cached(const MapTileId& id) const {
  auto tiles = cache();
  if (!tiles) return std::nullopt;
  return tiles->cached(id.z, id.x, id.y);
}

QCoro::Task<QImage> MapTileCacheLoader::load(MapTileId id) {
  auto tiles = cache();
  if (!tiles) throw Error(QStringLiteral("No folder for map tiles"));
  co_return co_await tiles->load(id.z, id.x, id.y);
}

}  // namespace halvoren
