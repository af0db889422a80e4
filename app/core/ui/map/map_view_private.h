// What the map view keeps behind its interface, shared by its sources (map_view.cpp: camera, tiles and
// painting; map_view_clusters.cpp: markers, clusters and their transition; map_view_input.cpp: pointer, wheel,
// touchpad gestures and keys). Include it from those sources only. UI thread only.
#pragma once

#include "app/core/ui/map/map_view.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/curves.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/map/map_attribution.h"
#include "app/core/ui/map/map_camera_fit.h"
#include "app/core/ui/map/map_tile_loader.h"
#include "app/core/ui/map/marker_clustering.h"

#include "foundation/async/clock.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvoren::map_view_detail {

using namespace std::chrono_literals;

inline const QColor kBackground(0xE0, 0xE0, 0xE0);
inline constexpr foundation::Duration kFadeIn = 100ms;
inline constexpr foundation::Duration kFadeFrame = 16ms;
// A tile that failed is asked for again only after this long, so a server that refuses is not hammered on
// every pan.
inline constexpr foundation::Duration kRetryFailedAfter = 30s;
inline constexpr int kLoadRing = 1;
inline constexpr int kKeepRing = 2;
// Levels above the drawn one whose tiles stand in, scaled, until the drawn level's tiles arrive.
inline constexpr int kFallbackLevels = 3;
inline constexpr int kMaxLoadsInFlight = 6;
inline constexpr double kWheelZoomPerNotch = 1.0;
inline constexpr double kDoubleClickZoomStep = 1.0;
inline constexpr double kRotationThreshold = 20.0;
inline constexpr int kAttributionMargin = 4;
inline constexpr double kZoomEpsilon = 1e-6;
inline constexpr foundation::Duration kClusterTransition = 500ms;
// A marker whose place moved less than this between two clusterings just stands at its new place.
inline constexpr double kStillDistance = 0.5;

struct Tile {
  QImage image;
  foundation::Duration arrivedAt{0};
};

// Degrees (a turn of the map, a longitude) brought into -180 .. 180 (180 itself reads -180).
inline double wrappedDegrees(double degrees) {
  if (degrees >= -180 && degrees < 180) return degrees;
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

// The size a bubble or the overlay is drawn at: a widget of fixed size keeps it, any other gets what it asks
// for.
inline QSize placedSizeOf(const QWidget* widget) {
  QSize size = widget->minimumSize() == widget->maximumSize() ? widget->minimumSize() : widget->sizeHint();
  if (!size.isValid() || size.isEmpty()) size = QSize(40, 40);
  return size;
}

}  // namespace halvoren::map_view_detail

namespace halvoren {

struct MapView::Private {
  using Tile = map_view_detail::Tile;

  PinFactory pinFactory;
  ClusterFactory clusterFactory;
  double clusterRadius = kDefaultClusterRadius;

  QHash<qint64, QWidget*> pins;  // made once per marker id
  struct Cluster {
    QList<qint64> ids;
    GeoPoint at;
    QPointer<QWidget> widget;
  };
  QList<Cluster> clusters;
  QSet<qint64> clustered;  // ids drawn inside a bubble

  struct Fan {
    QList<qint64> ids;
    GeoPoint center;
    QList<QPointF> offsets;
  };
  std::optional<Fan> fan;

  std::optional<GeoPoint> overlayAt;
  MapAttribution* attribution = nullptr;

  // Where each marker widget was last drawn (its centre in view pixels) and the camera and size it was drawn
  // with: the start of a cluster transition.
  QHash<const QWidget*, QPointF> drawnAt;
  MapCamera drawnWith;
  QSize drawnIn;

  // A cluster transition: widgets on their way from where they were drawn. An arriving widget goes to its
  // own place (wherever that is by now); a leaving one (a pin or a bubble that joined a bigger bubble) goes
  // to `to` and is then hidden (a pin) or deleted (a bubble).
  struct Move {
    QPointer<QWidget> widget;
    GeoPoint from;
    std::optional<GeoPoint> to;
    QSize size;
    bool deleteAtEnd = false;
  };
  QList<Move> moves;
  std::unique_ptr<ClockAnimation> transition;

  // A bubble as it stood before a recluster.
  struct OldBubble {
    QList<qint64> ids;
    GeoPoint at;
    QWidget* widget;
  };
  // Where a marker widget was last drawn, on the map.
  std::optional<GeoPoint> drawnGeo(const QWidget* widget) const;
  // Hands the bubbles of `next`'s clusters whose members did not change over from `clusters`; returns them.
  QSet<QWidget*> keepUnchangedBubbles(QList<Cluster>& next);
  // Deletes the bubbles of `clusters` not kept, and forgets them in `oldBubbles`.
  void dropOldBubbles(QList<OldBubble>& oldBubbles, const QSet<QWidget*>& kept);
  // The parts of MapView::recluster (map_view_clusters.cpp): the clusters of the markers not fanned out at
  // `zoom`, the moves into bubbles made next, and the moves out of bubbles that split.
  QList<Cluster> clustersAt(const QList<MapMarker>& markers, double zoom, QSet<qint64>& clustered) const;
  QList<Move> mergingMoves(const QList<Cluster>& next, const QList<OldBubble>& oldBubbles,
                           const QSet<qint64>& wasClustered, const QList<MapMarker>& markers,
                           QSet<QWidget*>& kept) const;
  QList<Move> splittingMoves(const QList<OldBubble>& oldBubbles, const QSet<qint64>& wasClustered,
                             const QList<MapMarker>& markers) const;

  // The last fit asked for, applied again on every resize until the camera is moved in another way.
  struct Fit {
    GeoBounds bounds;
    QMargins padding;
    double maxZoom;
  };
  std::optional<Fit> fit;

  std::shared_ptr<MapTileLoader> explicitLoader;
  QHash<MapTileId, Tile> tiles;
  QSet<MapTileId> loading;
  QHash<MapTileId, foundation::Duration> failedAt;
  foundation::Timer fadeTicker;
  foundation::Lifetime lifetime;

  bool dragging = false;
  QPointF lastDragPos;
  // The scale a touchpad pinch has reached since it began: the platforms report each step as its change.
  double pinchScale = 1;
  // How far the fingers have turned in this gesture, and whether the map turns with them yet.
  double pinchTurn = 0;
  bool turning = false;
};

}  // namespace halvoren
