#include "app/core/ui/map/map_camera_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoren {

MapCamera fitCamera(const GeoBounds& bounds, QSize viewport, QMargins padding, double minZoom, double maxZoom,
                    double rotation) {
  const double upper = std::max(minZoom, maxZoom);
  // Extents at zoom 0; at zoom z they are 2^z times larger.
  const QPointF northWest = worldPixelOf({bounds.north, bounds.west}, 0);
  const QPointF southEast = worldPixelOf({bounds.south, bounds.east}, 0);
  // The box's outline as drawn, turned with the map.
  double left = 0, right = 0, top = 0, bottom = 0;
  const QPointF middle = (northWest + southEast) / 2.0;
  for (const QPointF corner :
       {northWest, southEast, QPointF(northWest.x(), southEast.y()), QPointF(southEast.x(), northWest.y())}) {
    const QPointF turned = turnedBy(corner - middle, rotation);
    left = std::min(left, turned.x());
    right = std::max(right, turned.x());
    top = std::min(top, turned.y());
    bottom = std::max(bottom, turned.y());
  }
  const double width = right - left;
  const double height = bottom - top;
  const double roomX = viewport.width() - padding.left() - padding.right();
  const double roomY = viewport.height() - padding.top() - padding.bottom();

  double zoom = upper;
  if (roomX <= 0 || roomY <= 0) {
    zoom = minZoom;
  } else {
    const double byX = width > 0 ? std::log2(roomX / width) : std::numeric_limits<double>::infinity();
    const double byY = height > 0 ? std::log2(roomY / height) : std::numeric_limits<double>::infinity();
    zoom = std::clamp(std::min({byX, byY, upper}), minZoom, upper);
  }

  // Put the box's centre at the centre of the padded area, not of the whole view.
  const QPointF boxCenter =
      (worldPixelOf({bounds.north, bounds.west}, zoom) + worldPixelOf({bounds.south, bounds.east}, zoom)) /
      2.0;
  const QPointF shift((padding.left() - padding.right()) / 2.0, (padding.top() - padding.bottom()) / 2.0);
  return {geoPointOfWorldPixel(boxCenter - turnedBy(shift, -rotation), zoom), zoom, rotation};
}

}  // namespace halvoren
