// Positions on the Earth for the map: a point in degrees, the box around a set of points, and the check that
// decides whether a pair of coordinates from the server can be put on a map at all.
//
//   if (auto at = geoPointOrNull(card.latitude, card.longitude)) points.append(*at);
//   if (auto box = GeoBounds::of(points); box && box->isPoint()) camera = {box->center(), 14};
//
// Plain values; any thread.
#pragma once

#include <QtCore/QList>

#include <optional>

namespace halvoren {

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;

  bool operator==(const GeoPoint&) const = default;
};

// The smallest latitude/longitude box holding some points (no wrapping over the antimeridian).
struct GeoBounds {
  double north = 0;
  double south = 0;
  double east = 0;
  double west = 0;

  // None for an empty list.
  static std::optional<GeoBounds> of(const QList<GeoPoint>& points);
  // All the points were one point.
  bool isPoint() const { return north == south && east == west; }
  GeoPoint center() const { return {(north + south) / 2, (east + west) / 2}; }

  bool operator==(const GeoBounds&) const = default;
};

// The point when both coordinates are present, finite, |latitude| <= 90 and |longitude| <= 180; none
// otherwise. Positions outside those ranges come from bad data and are left off maps.
std::optional<GeoPoint> geoPointOrNull(std::optional<double> latitude, std::optional<double> longitude);

}  // namespace halvoren
