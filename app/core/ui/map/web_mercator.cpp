#include "app/core/ui/map/web_mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvoren {

namespace {

int tilesPerSide(int z) { return 1 << z; }

}  // namespace

MapTileId MapTileId::wrapped() const {
  const int n = tilesPerSide(z);
  int column = x % n;
  if (column < 0) column += n;
  return {z, column, y};
}

bool MapTileRange::contains(const MapTileId& id) const {
  return id.z == z && id.x >= minX && id.x <= maxX && id.y >= minY && id.y <= maxY;
}

QList<MapTileId> MapTileRange::tiles() const {
  QList<MapTileId> out;
  if (isEmpty()) return out;
  out.reserve(count());
  for (int row = minY; row <= maxY; ++row) {
    for (int column = minX; column <= maxX; ++column) out.append({z, column, row});
  }
  return out;
}

double worldSize(double zoom) { return kMapTileSize * std::exp2(zoom); }

QPointF worldPixelOf(GeoPoint point, double zoom) {
  const double size = worldSize(zoom);
  const double latitude = std::clamp(point.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude);
  const double phi = latitude * std::numbers::pi / 180.0;
  const double x = (point.longitude + 180.0) / 360.0 * size;
  const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0 * size;
  return {x, y};
}

GeoPoint geoPointOfWorldPixel(QPointF pixel, double zoom) {
  const double size = worldSize(zoom);
  const double longitude = pixel.x() / size * 360.0 - 180.0;
  const double n = std::numbers::pi * (1.0 - 2.0 * pixel.y() / size);
  const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
  return {latitude, longitude};
}

MapTileId tileOf(GeoPoint point, int z) {
  const QPointF p = worldPixelOf(point, z);
  const int n = tilesPerSide(z);
  const int column = std::clamp(static_cast<int>(std::floor(p.x() / kMapTileSize)), 0, n - 1);
  const int row = std::clamp(static_cast<int>(std::floor(p.y() / kMapTileSize)), 0, n - 1);
  return {z, column, row};
}

GeoPoint tileOrigin(const MapTileId& id) {
  return geoPointOfWorldPixel(QPointF(double(id.x) * kMapTileSize, double(id.y) * kMapTileSize), id.z);
}

int tileZoomFor(double zoom) {
  return std::clamp(static_cast<int>(std::lround(zoom)), kMapMinTileZoom, kMapMaxTileZoom);
}

QPointF turnedBy(QPointF offset, double degrees) {
  if (degrees == 0) return offset;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  return {offset.x() * c - offset.y() * s, offset.x() * s + offset.y() * c};
}

QRectF visibleWorldRect(const MapCamera& camera, QSize viewport) {
  const QPointF center = worldPixelOf(camera.center, camera.zoom);
  double width = viewport.width(), height = viewport.height();
  if (camera.rotation != 0) {
    const double radians = camera.rotation * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    width = viewport.width() * c + viewport.height() * s;
    height = viewport.width() * s + viewport.height() * c;
  }
  return QRectF(center.x() - width / 2.0, center.y() - height / 2.0, width, height);
}

MapTileRange visibleTileRange(const MapCamera& camera, QSize viewport, int ring) {
  const int z = tileZoomFor(camera.zoom);
  if (viewport.isEmpty()) return {z, 0, -1, 0, -1};
  // The visible rectangle in world pixels of level z: the camera's pixels scaled by 2^(z - zoom).
  const double scale = std::exp2(z - camera.zoom);
  const QRectF rect = visibleWorldRect(camera, viewport);
  const double left = rect.left() * scale;
  const double right = rect.right() * scale;
  const double top = rect.top() * scale;
  const double bottom = rect.bottom() * scale;
  // A right or bottom edge exactly on a tile border does not touch the next tile.
  const auto lastTile = [](double edge) { return static_cast<int>(std::ceil(edge / kMapTileSize)) - 1; };
  const int n = tilesPerSide(z);
  MapTileRange range{z, static_cast<int>(std::floor(left / kMapTileSize)) - ring, lastTile(right) + ring,
                     static_cast<int>(std::floor(top / kMapTileSize)) - ring, lastTile(bottom) + ring};
  range.minY = std::max(range.minY, 0);
  range.maxY = std::min(range.maxY, n - 1);
  // Never more columns than the world has: a zoomed-out view repeats, it does not ask for copies.
  if (range.maxX - range.minX + 1 > n) range.maxX = range.minX + n - 1;
  return range;
}

QPointF screenPointOf(const MapCamera& camera, QSize viewport, GeoPoint point) {
  const QPointF p = worldPixelOf(point, camera.zoom);
  const QPointF c = worldPixelOf(camera.center, camera.zoom);
  return turnedBy(p - c, camera.rotation) + QPointF(viewport.width() / 2.0, viewport.height() / 2.0);
}

GeoPoint geoPointAtScreen(const MapCamera& camera, QSize viewport, QPointF screen) {
  const QPointF c = worldPixelOf(camera.center, camera.zoom);
  const QPointF offset = screen - QPointF(viewport.width() / 2.0, viewport.height() / 2.0);
  return geoPointOfWorldPixel(c + turnedBy(offset, -camera.rotation), camera.zoom);
}

}  // namespace halvoren
