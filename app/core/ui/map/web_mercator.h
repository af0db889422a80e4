// The Web Mercator maths of the map: 256-pixel square tiles, zoom z covering the world with 2^z x 2^z tiles.
// "World pixels" at a zoom are pixels of that whole-world picture, (0, 0) at its north-west corner; the zoom
// may be fractional.
//
//   QPointF p = worldPixelOf({55.75, 37.62}, 10.0);        // where Moscow lies in the zoom-10 world
//   GeoPoint back = geoPointOfWorldPixel(p, 10.0);
//   MapTileRange range = visibleTileRange(camera, size, 1);   // the view plus one ring of tiles around it
//
// Latitudes beyond ±maxMercatorLatitude are drawn at that edge. Plain functions; any thread.
#pragma once

#include "app/core/ui/map/geo_point.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSize>

namespace halvoren {

inline constexpr int kMapTileSize = 256;
// The tile levels a tile server has; the map draws deeper zooms by scaling level 19.
inline constexpr int kMapMinTileZoom = 0;
inline constexpr int kMapMaxTileZoom = 19;
inline constexpr double kMaxMercatorLatitude = 85.05112877980659;

// Where the map looks: the point shown at the centre of the view, the zoom, and how far the map is turned
// about the centre of the view, in degrees clockwise (0: north up; -180 .. 180).
struct MapCamera {
  GeoPoint center;
  double zoom = 0;
  double rotation = 0;

  bool operator==(const MapCamera&) const = default;
};

struct MapTileId {
  int z = 0;
  int x = 0;  // column, 0 .. 2^z - 1 for a tile a server has (ranges may run past the edges: wrap it)
  int y = 0;  // row, 0 (north) .. 2^z - 1

  bool operator==(const MapTileId&) const = default;
  // The same tile with its column brought into 0 .. 2^z - 1 (the world repeats east and west).
  MapTileId wrapped() const;
};

inline size_t qHash(const MapTileId& id, size_t seed = 0) noexcept {
  return qHashMulti(seed, id.z, id.x, id.y);
}

// The tiles of one level covering a part of the world: columns may run past the world's edges (wrap them),
// rows never do.
struct MapTileRange {
  int z = 0;
  int minX = 0;
  int maxX = -1;
  int minY = 0;
  int maxY = -1;

  bool isEmpty() const { return maxX < minX || maxY < minY; }
  bool contains(const MapTileId& id) const;
  int count() const { return isEmpty() ? 0 : (maxX - minX + 1) * (maxY - minY + 1); }
  // Row by row, west to east.
  QList<MapTileId> tiles() const;
  bool operator==(const MapTileRange&) const = default;
};

// 256 * 2^zoom.
double worldSize(double zoom);
QPointF worldPixelOf(GeoPoint point, double zoom);
GeoPoint geoPointOfWorldPixel(QPointF pixel, double zoom);
// The tile of level z that holds the point.
MapTileId tileOf(GeoPoint point, int z);
// The north-west corner of a tile.
GeoPoint tileOrigin(const MapTileId& id);

// The tile level drawn at a camera zoom: the nearest whole level, within kMapMinTileZoom .. kMapMaxTileZoom.
int tileZoomFor(double zoom);
// `offset` turned clockwise on screen by `degrees`.
QPointF turnedBy(QPointF offset, double degrees);
// The world-pixel rectangle (at the camera's zoom) that a view of `viewport` shows: with the map turned, the
// rectangle around the turned view.
QRectF visibleWorldRect(const MapCamera& camera, QSize viewport);
// The tiles of level tileZoomFor(camera.zoom) that the view touches, grown by `ring` tiles on every side.
MapTileRange visibleTileRange(const MapCamera& camera, QSize viewport, int ring = 0);

// The view's pixel of a point, and back.
QPointF screenPointOf(const MapCamera& camera, QSize viewport, GeoPoint point);
GeoPoint geoPointAtScreen(const MapCamera& camera, QSize viewport, QPointF screen);

}  // namespace halvoren
