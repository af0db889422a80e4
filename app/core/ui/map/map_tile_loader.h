// MapTileLoader: where a MapView gets its tile images: the tile server, through a cache on disk. Start-up
// installs the client's loader on the window (as the clock is installed) and every map inside it finds it by
// walking up its parents; a test installs a fake or gives one to the view directly.
//
//   setMapTileLoader(window, loader);                      // once, by the root view
//   auto loader = mapTileLoaderOf(this);                   // null: the map shows its background only
//   if (auto image = loader->cached(id)) draw(*image);     // in memory, no waiting
//   QImage image = co_await loader->load(id);              // throws when the tile cannot be had
//
// UI thread only. Keep the shared_ptr while awaiting; check the caller's own lifetime afterwards.
#pragma once

#include "app/core/ui/map/web_mercator.h"

#include "foundation/async/task.h"

#include <QtGui/QImage>

#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

class MapTileLoader {
 public:
  virtual ~MapTileLoader() = default;
  // A decoded tile already in memory; ids come wrapped (column within the world).
  virtual std::optional<QImage> cached(const MapTileId& id) const = 0;
  // The tile from the disk cache or the tile server. Throws when it cannot be fetched or decoded.
  virtual QCoro::Task<QImage> load(MapTileId id) = 0;
};

// Installs `loader` for `scope` and its descendants; an empty pointer removes it.
void setMapTileLoader(QWidget* scope, std::shared_ptr<MapTileLoader> loader);
// The loader of the nearest scope among `widget` and its ancestors; null when none is installed.
std::shared_ptr<MapTileLoader> mapTileLoaderOf(const QWidget* widget);

}  // namespace halvoren
