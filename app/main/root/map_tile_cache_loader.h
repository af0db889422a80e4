// MapTileCacheLoader: the client's MapTileLoader: the tile cache of mapTileCacheProvider, read when the first
// map asks for a tile (so a client that never opens a map never makes the cache).
//
//   setMapTileLoader(window, std::make_shared<MapTileCacheLoader>(container));   // once, by the root view
//
// UI thread only; the container must outlive the loader.
#pragma once

#include "app/core/ui/map/map_tile_loader.h"

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

class MapTileCache;

class MapTileCacheLoader final : public MapTileLoader {
 public:
  explicit MapTileCacheLoader(foundation::ProviderContainer& container) : container_(container) {}

  std::optional<QImage> cached(const MapTileId& id) const override;
  // Throws when there is no tile cache (no cache folder) or the tile cannot be had.
  QCoro::Task<QImage> load(MapTileId id) override;

 private:
  std::shared_ptr<MapTileCache> cache() const;

  foundation::ProviderContainer& container_;
};

}  // namespace halvoren
