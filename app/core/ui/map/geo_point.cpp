#include "app/core/ui/map/geo_point.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

std::optional<GeoBounds> GeoBounds::of(const QList<GeoPoint>& points) {
  if (points.isEmpty()) return std::nullopt;
  GeoBounds box{points.front().latitude, points.front().latitude, points.front().longitude,
                points.front().longitude};
  for (const GeoPoint& p : points) {
    box.north = std::max(box.north, p.latitude);
    box.south = std::min(box.south, p.latitude);
    box.east = std::max(box.east, p.longitude);
    box.west = std::min(box.west, p.longitude);
  }
  return box;
}

std::optional<GeoPoint> geoPointOrNull(std::optional<double> latitude, std::optional<double> longitude) {
  if (!latitude || !longitude) return std::nullopt;
  if (!std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
  if (std::abs(*latitude) > 90 || std::abs(*longitude) > 180) return std::nullopt;
  return GeoPoint{*latitude, *longitude};
}

}  // namespace halvoren
