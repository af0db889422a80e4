// Fitting the camera to a box: the largest zoom (fractional, not rounded) at which the box fits into the
// view minus its padding, within [minZoom, maxZoom], centred in the padded area.
//
//   MapCamera camera = fitCamera(*bounds, size(), QMargins(48, 48 + topInset, 48, 48), 0, 16);
//
// A box that is one point fits at every zoom, so it gets maxZoom; callers that want a fixed zoom for a single
// point decide that themselves. A view smaller than its padding gets minZoom. With a turned map (`rotation`,
// degrees clockwise) the box's turned outline is what must fit; the camera keeps that rotation. Any thread.
#pragma once

#include "app/core/ui/map/geo_point.h"
#include "app/core/ui/map/web_mercator.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>

namespace halvoren {

MapCamera fitCamera(const GeoBounds& bounds, QSize viewport, QMargins padding, double minZoom, double maxZoom,
                    double rotation = 0);

}  // namespace halvoren
