#include "app/core/ui/map/map_tile_loader.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

// Keeps a scope's loader as a child object, so it goes with the scope.
class MapTileLoaderHolder : public QObject {
 public:
  MapTileLoaderHolder(std::shared_ptr<MapTileLoader> loader, QObject* scope)
      : QObject(scope), loader(std::move(loader)) {
    setObjectName(QString::fromLatin1(kName));
  }
  static constexpr char kName[] = "halvoren-map-tile-loader";
  std::shared_ptr<MapTileLoader> loader;
};

MapTileLoaderHolder* holderOf(const QWidget* widget) {
  for (QObject* child : widget->children()) {
    if (child->objectName() == QLatin1String(MapTileLoaderHolder::kName))
      return static_cast<MapTileLoaderHolder*>(child);
  }
  return nullptr;
}

}  // namespace

void setMapTileLoader(QWidget* scope, std::shared_ptr<MapTileLoader> loader) {
  if (!scope) return;
  MapTileLoaderHolder* holder = holderOf(scope);
  if (!loader) {
    delete holder;
    return;
  }
  if (holder) {
    holder->loader = std::move(loader);
  } else {
    new MapTileLoaderHolder(std::move(loader), scope);
  }
}

std::shared_ptr<MapTileLoader> mapTileLoaderOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (MapTileLoaderHolder* holder = holderOf(w)) return holder->loader;
  }
  return nullptr;
}

}  // namespace halvoren
