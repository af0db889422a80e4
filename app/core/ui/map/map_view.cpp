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

namespace halvoren {

namespace {

using namespace std::chrono_literals;

const QColor kBackground(0xE0, 0xE0, 0xE0);
constexpr foundation::Duration kFadeIn = 100ms;
constexpr foundation::Duration kFadeFrame = 16ms;
// A tile that failed is asked for again only after this long, so a server that refuses is not hammered on
// every pan.
constexpr foundation::Duration kRetryFailedAfter = 30s;
constexpr int kLoadRing = 1;
constexpr int kKeepRing = 2;
// Levels above the drawn one whose tiles stand in, scaled, until the drawn level's tiles arrive.
constexpr int kFallbackLevels = 3;
constexpr int kMaxLoadsInFlight = 6;
constexpr double kWheelZoomPerNotch = 1.0;
constexpr double kDoubleClickZoomStep = 1.0;
constexpr double kRotationThreshold = 20.0;
constexpr int kAttributionMargin = 4;
constexpr double kZoomEpsilon = 1e-6;
constexpr foundation::Duration kClusterTransition = 500ms;
// A marker whose place moved less than this between two clusterings just stands at its new place.
constexpr double kStillDistance = 0.5;

struct Tile {
  QImage image;
  foundation::Duration arrivedAt{0};
};

// Degrees brought into -180 .. 180 (180 itself reads -180).
double normalizedRotation(double degrees) {
  if (degrees >= -180 && degrees < 180) return degrees;
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

double normalizedLongitude(double longitude) {
  if (longitude >= -180 && longitude < 180) return longitude;
  double wrapped = std::fmod(longitude + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

// The size a bubble or the overlay is drawn at: a widget of fixed size keeps it, any other gets what it asks
// for.
QSize placedSizeOf(const QWidget* widget) {
  QSize size = widget->minimumSize() == widget->maximumSize() ? widget->minimumSize() : widget->sizeHint();
  if (!size.isValid() || size.isEmpty()) size = QSize(40, 40);
  return size;
}

}  // namespace

struct MapView::Private {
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

MapView::MapView(QWidget* parent) : QWidget(parent), d_(std::make_unique<Private>()) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  d_->attribution = new MapAttribution(this);
  d_->attribution->hide();
}

MapView::~MapView() { d_->lifetime.end(); }

// --- camera ---------------------------------------------------------------------------------------------

void MapView::setCamera(const MapCamera& camera) {
  d_->fit.reset();
  MapCamera next{{std::clamp(camera.center.latitude, -kMaxMercatorLatitude, kMaxMercatorLatitude),
                  normalizedLongitude(camera.center.longitude)},
                 std::clamp(camera.zoom, minZoom_, maxZoom_),
                 normalizedRotation(camera.rotation)};
  if (next == camera_) return;
  const MapCamera before = camera_;
  camera_ = next;
  cameraMoved(before);
}

void MapView::fitBounds(const GeoBounds& bounds, QMargins padding, double maxZoom) {
  const Private::Fit fit{bounds, padding, maxZoom};
  if (size().isEmpty() || !isVisible()) {
    // Not laid out yet: fit once the view has its size.
    d_->fit = fit;
    return;
  }
  setCamera(fitCamera(bounds, size(), padding, minZoom_, std::min(maxZoom, maxZoom_), camera_.rotation));
  d_->fit = fit;
}

void MapView::setZoomLimits(double minZoom, double maxZoom) {
  minZoom_ = std::min(minZoom, maxZoom);
  maxZoom_ = std::max(minZoom, maxZoom);
  const auto fit = d_->fit;
  setCamera(camera_);
  d_->fit = fit;
}

void MapView::zoomAround(double newZoom, QPointF anchor) {
  newZoom = std::clamp(newZoom, minZoom_, maxZoom_);
  if (std::abs(newZoom - camera_.zoom) < kZoomEpsilon) return;
  const GeoPoint under = geoPointAt(anchor);
  const QPointF half(width() / 2.0, height() / 2.0);
  const QPointF center = worldPixelOf(under, newZoom) - turnedBy(anchor - half, -camera_.rotation);
  setCamera({geoPointOfWorldPixel(center, newZoom), newZoom, camera_.rotation});
}

void MapView::rotateAround(double degrees, QPointF anchor) {
  if (std::abs(degrees) < kZoomEpsilon) return;
  const GeoPoint under = geoPointAt(anchor);
  const double rotation = camera_.rotation + degrees;
  const QPointF half(width() / 2.0, height() / 2.0);
  const QPointF center = worldPixelOf(under, camera_.zoom) - turnedBy(anchor - half, -rotation);
  setCamera({geoPointOfWorldPixel(center, camera_.zoom), camera_.zoom, rotation});
}

void MapView::cameraMoved(const MapCamera& before) {
  if (std::abs(before.zoom - camera_.zoom) > kZoomEpsilon) {
    // A zoom closes a fan: its pins go back to their places or into bubbles.
    const bool fanClosed = d_->fan.has_value();
    d_->fan.reset();
    recluster(/*animate=*/true, fanClosed);
  }
  placeMarkers();
  requestTiles();
  update();
  emit cameraChanged();
}

QPointF MapView::screenPointOf(GeoPoint point) const {
  return halvoren::screenPointOf(camera_, size(), point);
}

GeoPoint MapView::geoPointAt(QPointF screen) const { return geoPointAtScreen(camera_, size(), screen); }

// --- markers --------------------------------------------------------------------------------------------

void MapView::setPinFactory(PinFactory factory) {
  d_->pinFactory = std::move(factory);
  qDeleteAll(d_->pins);
  d_->pins.clear();
  recluster();
  placeMarkers();
}

void MapView::setClusterFactory(ClusterFactory factory) {
  d_->clusterFactory = std::move(factory);
  for (auto& cluster : d_->clusters) delete cluster.widget;
  d_->clusters.clear();
  recluster();
  placeMarkers();
}

void MapView::setMarkers(QList<MapMarker> markers) {
  markers_ = std::move(markers);
  QSet<qint64> ids;
  for (const MapMarker& marker : markers_) ids.insert(marker.id);
  for (auto it = d_->pins.begin(); it != d_->pins.end();) {
    if (!ids.contains(it.key())) {
      delete it.value();
      it = d_->pins.erase(it);
    } else {
      ++it;
    }
  }
  d_->fan.reset();
  recluster();
  placeMarkers();
}

void MapView::setClusterRadius(double radius) {
  d_->clusterRadius = radius;
  recluster();
  placeMarkers();
}

QWidget* MapView::pinWidget(qint64 id) const {
  if (d_->clustered.contains(id)) return nullptr;
  return d_->pins.value(id, nullptr);
}

QList<MapView::ShownCluster> MapView::shownClusters() const {
  QList<ShownCluster> shown;
  for (const auto& cluster : d_->clusters) {
    if (cluster.widget) shown.append({cluster.widget.data(), cluster.ids});
  }
  return shown;
}

bool MapView::clusterTransitionRunning() const { return !d_->moves.isEmpty(); }

void MapView::finishClusterTransition() {
  if (d_->transition) d_->transition->stop();
  for (const auto& move : std::as_const(d_->moves)) {
    if (!move.deleteAtEnd || !move.widget) continue;
    d_->drawnAt.remove(move.widget.data());
    delete move.widget.data();
  }
  d_->moves.clear();
}

void MapView::recluster(bool animate, bool layoutChanged) {
  // Which markers are fanned out stays as it is; the rest are clustered at the current zoom. Clustering in
  // world pixels makes the result independent of panning.
  QSet<qint64> fanned;
  if (d_->fan) fanned = QSet<qint64>(d_->fan->ids.cbegin(), d_->fan->ids.cend());
  QList<QPointF> points;
  QList<int> indexOf;
  for (int i = 0; i < markers_.size(); ++i) {
    if (fanned.contains(markers_[i].id)) continue;
    points.append(worldPixelOf(markers_[i].at, camera_.zoom));
    indexOf.append(i);
  }
  const QList<MarkerCluster> found = clusterMarkers(points, d_->clusterRadius);

  QList<Private::Cluster> next;
  QSet<qint64> clustered;
  for (const MarkerCluster& c : found) {
    if (c.members.size() < 2) continue;
    Private::Cluster cluster;
    for (int member : c.members) {
      const qint64 id = markers_[indexOf[member]].id;
      cluster.ids.append(id);
      clustered.insert(id);
    }
    cluster.at = geoPointOfWorldPixel(c.center, camera_.zoom);
    next.append(cluster);
  }

  const auto sameIds = [](const Private::Cluster& a, const Private::Cluster& b) { return a.ids == b.ids; };
  const bool changed = layoutChanged || next.size() != d_->clusters.size() ||
                       !std::equal(next.cbegin(), next.cend(), d_->clusters.cbegin(), sameIds) ||
                       clustered != d_->clustered;
  // Only a change of the clusters starts a transition; one under way runs on while the zoom merely moves.
  if (!changed && animate) return;
  finishClusterTransition();
  animate = animate && changed && isVisible() && d_->drawnIn == size() && !size().isEmpty();

  // Where the old bubbles stood, before they go.
  const auto drawnGeo = [this](const QWidget* widget) -> std::optional<GeoPoint> {
    const auto found = d_->drawnAt.constFind(widget);
    if (found == d_->drawnAt.cend()) return std::nullopt;
    return geoPointAtScreen(d_->drawnWith, d_->drawnIn, found.value());
  };
  struct OldBubble {
    QList<qint64> ids;
    GeoPoint at;
    QWidget* widget;
  };
  QList<OldBubble> oldBubbles;
  for (const auto& old : d_->clusters) {
    oldBubbles.append({old.ids, drawnGeo(old.widget).value_or(old.at), old.widget.data()});
  }
  const QSet<qint64> wasClustered = d_->clustered;

  // Keep the bubble of a cluster whose members did not change; make new ones for the others.
  QSet<QWidget*> kept;
  for (auto& cluster : next) {
    for (auto& old : d_->clusters) {
      if (old.widget && old.ids == cluster.ids) {
        cluster.widget = old.widget;
        kept.insert(old.widget);
        old.widget = nullptr;
        break;
      }
    }
  }
  QList<Private::Move> moves;
  const auto contains = [](const QList<qint64>& whole, const QList<qint64>& part) {
    return std::all_of(part.cbegin(), part.cend(), [&](qint64 id) { return whole.contains(id); });
  };
  if (animate) {
    // Bubbles and pins that merge into a new bubble travel into it.
    for (const auto& cluster : next) {
      if (cluster.widget) continue;
      const bool split = std::any_of(oldBubbles.cbegin(), oldBubbles.cend(),
                                     [&](const OldBubble& old) { return contains(old.ids, cluster.ids); });
      if (split) continue;
      for (const OldBubble& old : oldBubbles) {
        if (!old.widget || kept.contains(old.widget) || !contains(cluster.ids, old.ids)) continue;
        moves.append({old.widget, old.at, cluster.at, placedSizeOf(old.widget), true});
        old.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        old.widget->lower();
        kept.insert(old.widget);
      }
      for (qint64 id : cluster.ids) {
        QWidget* pin = d_->pins.value(id, nullptr);
        if (!pin || wasClustered.contains(id)) continue;
        const auto from = drawnGeo(pin);
        if (!from) continue;
        const auto marker =
            std::find_if(markers_.cbegin(), markers_.cend(), [id](const MapMarker& m) { return m.id == id; });
        moves.append({pin, *from, cluster.at, marker != markers_.cend() ? marker->size : pin->size(), false});
        pin->lower();
      }
    }
  }
  for (auto& old : d_->clusters) {
    if (!old.widget || kept.contains(old.widget)) continue;
    // A bubble made next may take the same address: nothing of this one may be found again.
    for (OldBubble& gone : oldBubbles) {
      if (gone.widget == old.widget) gone.widget = nullptr;
    }
    d_->drawnAt.remove(old.widget);
    delete old.widget;
  }
  d_->clusters = std::move(next);
  d_->clustered = std::move(clustered);
  for (auto& cluster : d_->clusters) {
    if (cluster.widget || !d_->clusterFactory) continue;
    QWidget* bubble = d_->clusterFactory(static_cast<int>(cluster.ids.size()), this);
    if (!bubble) continue;
    bubble->setParent(this);
    bubble->installEventFilter(this);
    bubble->setCursor(Qt::PointingHandCursor);
    bubble->show();
    cluster.widget = bubble;
  }
  for (const MapMarker& marker : markers_) {
    if (d_->clustered.contains(marker.id) || d_->pins.contains(marker.id) || !d_->pinFactory) continue;
    QWidget* pin = d_->pinFactory(marker.id, this);
    if (!pin) continue;
    pin->setParent(this);
    pin->installEventFilter(this);
    d_->pins.insert(marker.id, pin);
  }

  if (animate) {
    // What splits out of a bubble starts where the bubble stood; a pin or bubble already on its way goes on
    // from where it is drawn now.
    const auto originOf = [&](const QList<qint64>& ids, const QWidget* widget) -> std::optional<GeoPoint> {
      for (const OldBubble& old : oldBubbles) {
        if (old.widget != widget && contains(old.ids, ids)) return old.at;
      }
      return drawnGeo(widget);
    };
    for (const auto& cluster : d_->clusters) {
      if (!cluster.widget) continue;
      if (const auto from = originOf(cluster.ids, cluster.widget))
        moves.append({cluster.widget, *from, std::nullopt, placedSizeOf(cluster.widget), false});
    }
    for (const MapMarker& marker : markers_) {
      QWidget* pin = d_->pins.value(marker.id, nullptr);
      if (!pin || d_->clustered.contains(marker.id)) continue;
      const auto from = wasClustered.contains(marker.id) ? originOf({marker.id}, pin) : drawnGeo(pin);
      if (from) moves.append({pin, *from, std::nullopt, marker.size, false});
    }
  }
  d_->moves = std::move(moves);
  startClusterTransition();
}

void MapView::startClusterTransition() {
  // Only what actually travels takes part.
  const QHash<const QWidget*, QPointF> places = placesNow();
  auto& moves = d_->moves;
  moves.erase(std::remove_if(moves.begin(), moves.end(),
                             [&](const Private::Move& move) {
                               if (!move.widget) return true;
                               if (move.to) return false;
                               const auto place = places.constFind(move.widget.data());
                               if (place == places.cend()) return true;
                               const QPointF start = screenPointOf(move.from);
                               return std::hypot(place->x() - start.x(), place->y() - start.y()) <
                                      kStillDistance;
                             }),
              moves.end());
  if (moves.isEmpty()) return;
  d_->transition = std::make_unique<ClockAnimation>(clockOf(this), kClusterTransition);
  d_->transition->setCurves(easeOutCubic, easeOutCubic);
  d_->transition->setOnTick([this] { placeMarkers(); });
  d_->transition->setOnStatus([this](ClockAnimation::Status status) {
    if (status != ClockAnimation::Status::completed) return;
    finishClusterTransition();
    placeMarkers();
  });
  d_->transition->forward();
}

QHash<const QWidget*, QPointF> MapView::placesNow() const {
  QHash<const QWidget*, QPointF> places;
  QHash<qint64, QPointF> fanPositions;
  if (d_->fan) {
    const QPointF center = screenPointOf(d_->fan->center);
    for (int i = 0; i < d_->fan->ids.size(); ++i)
      fanPositions.insert(d_->fan->ids[i], center + d_->fan->offsets.value(i));
  }
  for (const MapMarker& marker : markers_) {
    const QWidget* pin = d_->pins.value(marker.id, nullptr);
    if (!pin || d_->clustered.contains(marker.id)) continue;
    places.insert(pin, fanPositions.value(marker.id, screenPointOf(marker.at)));
  }
  for (const auto& cluster : d_->clusters) {
    if (cluster.widget) places.insert(cluster.widget.data(), screenPointOf(cluster.at));
  }
  return places;
}

void MapView::placeMarkers() {
  const QRect area = rect();
  d_->drawnAt.clear();
  d_->drawnWith = camera_;
  d_->drawnIn = size();
  const auto place = [this, &area](QWidget* widget, QPointF center, QSize size) {
    if (!widget) return;
    const QRect box(QPoint(qRound(center.x() - size.width() / 2.0), qRound(center.y() - size.height() / 2.0)),
                    size);
    widget->setGeometry(box);
    widget->setVisible(box.intersects(area));
    d_->drawnAt.insert(widget, center);
  };
  const QHash<const QWidget*, QPointF> places = placesNow();
  // A widget in a cluster transition stands between where it started and where it is going.
  const double progress = d_->transition ? d_->transition->curvedValue() : 1.0;
  QHash<const QWidget*, const Private::Move*> moving;
  for (const auto& move : std::as_const(d_->moves)) {
    if (move.widget) moving.insert(move.widget.data(), &move);
  }
  const auto drawn = [&](const QWidget* widget, QPointF target) {
    const Private::Move* move = moving.value(widget, nullptr);
    if (!move) return target;
    const QPointF start = screenPointOf(move->from);
    const QPointF end = move->to ? screenPointOf(*move->to) : target;
    return start + (end - start) * progress;
  };
  for (const MapMarker& marker : markers_) {
    QWidget* pin = d_->pins.value(marker.id, nullptr);
    if (!pin) continue;
    if (const auto found = places.constFind(pin); found != places.cend()) {
      place(pin, drawn(pin, found.value()), marker.size);
    } else if (moving.contains(pin)) {
      place(pin, drawn(pin, {}), marker.size);  // on its way into a bubble
    } else {
      pin->hide();
    }
  }
  for (const auto& cluster : d_->clusters) {
    if (!cluster.widget) continue;
    place(cluster.widget, drawn(cluster.widget, places.value(cluster.widget.data())),
          placedSizeOf(cluster.widget));
  }
  for (const auto& move : std::as_const(d_->moves)) {
    if (move.deleteAtEnd && move.widget) place(move.widget, drawn(move.widget, {}), move.size);
  }
  if (overlay_) {
    if (d_->overlayAt) {
      place(overlay_, screenPointOf(*d_->overlayAt), placedSizeOf(overlay_));
      d_->drawnAt.remove(overlay_);
      overlay_->raise();
    } else {
      overlay_->hide();
    }
  }
  placeAttribution();
}

void MapView::activateCluster(const QList<qint64>& ids) {
  QList<GeoPoint> points;
  double markerSize = 0;
  for (const MapMarker& marker : markers_) {
    if (!ids.contains(marker.id)) continue;
    points.append(marker.at);
    markerSize = std::max<double>(markerSize, std::max(marker.size.width(), marker.size.height()));
  }
  const auto bounds = GeoBounds::of(points);
  if (!bounds) return;
  d_->fit.reset();
  if (!bounds->isPoint() && !size().isEmpty()) {
    const int p = kMapClusterFitPadding;
    const MapCamera target = fitCamera(*bounds, size(), QMargins(p, p, p, p), minZoom_,
                                       std::min(kMapClusterFitMaxZoom, maxZoom_), camera_.rotation);
    if (target.zoom > camera_.zoom + kZoomEpsilon) {
      setCamera(target);
      return;
    }
  }
  // Zooming would not pull them apart: spread them around the bubble instead.
  Private::Fan fan;
  for (const MapMarker& marker : markers_) {
    if (ids.contains(marker.id)) fan.ids.append(marker.id);
  }
  QPointF sum;
  for (const GeoPoint& p : points) sum += worldPixelOf(p, camera_.zoom);
  fan.center = geoPointOfWorldPixel(sum / double(points.size()), camera_.zoom);
  fan.offsets = fanOutOffsets(static_cast<int>(fan.ids.size()), markerSize > 0 ? markerSize : 40);
  d_->fan = fan;
  recluster(/*animate=*/true, /*layoutChanged=*/true);
  placeMarkers();
}

void MapView::setOverlay(std::optional<GeoPoint> at, QWidget* widget) {
  if (overlay_ && overlay_ != widget) delete overlay_;
  overlay_ = at ? widget : nullptr;
  if (!at && widget) delete widget;
  d_->overlayAt = at;
  if (overlay_) {
    overlay_->setParent(this);
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay_->show();
  }
  placeMarkers();
}

void MapView::setAttribution(QString text, std::function<void()> onClick) {
  d_->attribution->setContent(std::move(text), std::move(onClick));
  placeAttribution();
}

QWidget* MapView::attributionWidget() const { return d_->attribution; }

void MapView::placeAttribution() {
  MapAttribution* box = d_->attribution;
  if (box->text().isEmpty()) return;
  const QSize hint = box->sizeHint();
  box->setGeometry(width() - hint.width() - kAttributionMargin, height() - hint.height() - kAttributionMargin,
                   hint.width(), hint.height());
  box->raise();
}

bool MapView::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::NativeGesture && watched != this && watched->isWidgetType()) {
    // A pinch over a pin or a bubble works the map as anywhere else.
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (!handleGesture(*gesture, static_cast<QWidget*>(watched)->mapTo(this, gesture->position())))
      return QWidget::eventFilter(watched, event);
    event->accept();
    return true;
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
      type != QEvent::MouseButtonDblClick)
    return QWidget::eventFilter(watched, event);
  for (const auto& cluster : d_->clusters) {
    if (cluster.widget != watched) continue;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return true;
    if (type == QEvent::MouseButtonRelease && cluster.widget->rect().contains(mouse->position().toPoint())) {
      const QList<qint64> ids = cluster.ids;
      // Activating may delete this very bubble: leave the loop first.
      QMetaObject::invokeMethod(
          this, [this, ids] { activateCluster(ids); }, Qt::QueuedConnection);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- tiles ----------------------------------------------------------------------------------------------

void MapView::setTileLoader(std::shared_ptr<MapTileLoader> loader) {
  d_->explicitLoader = std::move(loader);
  d_->tiles.clear();
  d_->loading.clear();
  d_->failedAt.clear();
  requestTiles();
  update();
}

std::optional<double> MapView::tileOpacity(const MapTileId& id) const {
  const auto found = d_->tiles.constFind(id.wrapped());
  if (found == d_->tiles.cend()) return std::nullopt;
  const auto age = clockOf(this).elapsed() - found->arrivedAt;
  return std::clamp(double(age.count()) / double(kFadeIn.count()), 0.0, 1.0);
}

QList<MapTileId> MapView::tilesInMemory() const { return d_->tiles.keys(); }

void MapView::requestTiles() {
  if (size().isEmpty() || !isVisible()) return;
  std::shared_ptr<MapTileLoader> loader = d_->explicitLoader ? d_->explicitLoader : mapTileLoaderOf(this);

  // Forget tiles well outside the view; keep the drawn level's surroundings and the levels above it that
  // stand in while zooming.
  const MapTileRange keep = visibleTileRange(camera_, size(), kKeepRing);
  const auto kept = [&](const MapTileId& id) {
    for (int dz = 0; dz <= kFallbackLevels && keep.z - dz >= 0; ++dz) {
      if (id.z != keep.z - dz) continue;
      const int n = 1 << id.z;
      const int minX = keep.minX >> dz, maxX = keep.maxX >> dz;
      for (int x = minX; x <= maxX; ++x) {
        int wrappedX = x % n;
        if (wrappedX < 0) wrappedX += n;
        if (wrappedX == id.x && id.y >= (keep.minY >> dz) && id.y <= (keep.maxY >> dz)) return true;
      }
    }
    return false;
  };
  for (auto it = d_->tiles.begin(); it != d_->tiles.end();) {
    it = kept(it.key()) ? std::next(it) : d_->tiles.erase(it);
  }
  for (auto it = d_->failedAt.begin(); it != d_->failedAt.end();) {
    it = kept(it.key()) ? std::next(it) : d_->failedAt.erase(it);
  }
  if (!loader) return;

  const MapTileRange wanted = visibleTileRange(camera_, size(), kLoadRing);
  const QPointF centerTile = worldPixelOf(camera_.center, wanted.z) / double(kMapTileSize);
  QList<MapTileId> order = wanted.tiles();
  // Nearest the centre first, so the middle of the view fills in first.
  std::stable_sort(order.begin(), order.end(), [&](const MapTileId& a, const MapTileId& b) {
    const auto distance = [&](const MapTileId& t) {
      const double dx = t.x + 0.5 - centerTile.x(), dy = t.y + 0.5 - centerTile.y();
      return dx * dx + dy * dy;
    };
    return distance(a) < distance(b);
  });
  const foundation::Duration now = clockOf(this).elapsed();
  for (const MapTileId& raw : order) {
    if (d_->loading.size() >= kMaxLoadsInFlight) break;
    const MapTileId id = raw.wrapped();
    if (d_->tiles.contains(id) || d_->loading.contains(id)) continue;
    if (auto failed = d_->failedAt.constFind(id);
        failed != d_->failedAt.cend() && now - failed.value() < kRetryFailedAfter)
      continue;
    if (auto image = loader->cached(id)) {
      // Already decoded: shown at once, without fading in again.
      d_->tiles.insert(id, Tile{*image, now - kFadeIn});
      continue;
    }
    d_->loading.insert(id);
    foundation::spawn(loadTile(loader, id), QStringLiteral("[MapView]"));
  }
}

QCoro::Task<> MapView::loadTile(std::shared_ptr<MapTileLoader> loader, MapTileId id) {
  auto alive = d_->lifetime.token();
  QImage image;
  bool failed = false;
  try {
    image = co_await loader->load(id);
  } catch (...) {
    failed = true;
  }
  if (!alive) co_return;
  d_->loading.remove(id);
  const auto current = d_->explicitLoader ? d_->explicitLoader : mapTileLoaderOf(this);
  if (current != loader) co_return;  // the loader was replaced meanwhile
  const foundation::Duration now = clockOf(this).elapsed();
  if (failed || image.isNull()) {
    d_->failedAt.insert(id, now);
  } else {
    d_->tiles.insert(id, Tile{std::move(image), now});
    if (!d_->fadeTicker.isActive()) {
      d_->fadeTicker = clockOf(this).periodic(kFadeFrame, [this] { fadeFrame(); });
    }
    update();
  }
  // Keep the queue moving.
  requestTiles();
}

void MapView::fadeFrame() {
  update();
  const foundation::Duration now = clockOf(this).elapsed();
  for (const Tile& tile : std::as_const(d_->tiles)) {
    if (now - tile.arrivedAt < kFadeIn) return;
  }
  d_->fadeTicker.cancel();
}

void MapView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  if (size().isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (camera_.rotation != 0) {
    // The tiles are laid out north up and turned as a whole about the centre; the range below covers the
    // turned view.
    const QPointF half(width() / 2.0, height() / 2.0);
    painter.translate(half);
    painter.rotate(camera_.rotation);
    painter.translate(-half);
  }

  const MapTileRange range = visibleTileRange(camera_, size(), 0);
  const double scale = std::exp2(camera_.zoom - range.z);
  const double tileSide = kMapTileSize * scale;
  const QPointF origin = worldPixelOf(camera_.center, camera_.zoom) - QPointF(width() / 2.0, height() / 2.0);
  const foundation::Duration now = clockOf(this).elapsed();

  for (const MapTileId& raw : range.tiles()) {
    // Whole-pixel edges shared with the neighbours: no hairline gaps between tiles.
    const double left = raw.x * tileSide - origin.x();
    const double top = raw.y * tileSide - origin.y();
    const QRect target(QPoint(int(std::floor(left)), int(std::floor(top))),
                       QPoint(int(std::floor(left + tileSide)) - 1, int(std::floor(top + tileSide)) - 1));
    const MapTileId id = raw.wrapped();
    const auto found = d_->tiles.constFind(id);
    double opacity = 0;
    if (found != d_->tiles.cend()) {
      opacity = std::clamp(double((now - found->arrivedAt).count()) / double(kFadeIn.count()), 0.0, 1.0);
    }
    if (opacity < 1) {
      // Until this tile is fully in, a tile of a level above stands in, scaled.
      for (int dz = 1; dz <= kFallbackLevels && id.z - dz >= 0; ++dz) {
        const MapTileId parent{id.z - dz, id.x >> dz, id.y >> dz};
        const auto stand = d_->tiles.constFind(parent);
        if (stand == d_->tiles.cend()) continue;
        const int part = kMapTileSize >> dz;
        const int mask = (1 << dz) - 1;
        const QRect source((id.x & mask) * part, (id.y & mask) * part, part, part);
        painter.setOpacity(1.0);
        painter.drawImage(target, stand->image, source);
        break;
      }
    }
    if (found != d_->tiles.cend()) {
      painter.setOpacity(opacity);
      painter.drawImage(target, found->image);
    }
  }
  painter.setOpacity(1.0);
}

// --- input ----------------------------------------------------------------------------------------------

void MapView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (d_->fit && isVisible()) {
    const auto fit = *d_->fit;
    fitBounds(fit.bounds, fit.padding, fit.maxZoom);
  }
  placeMarkers();
  requestTiles();
}

void MapView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (d_->fit) {
    const auto fit = *d_->fit;
    fitBounds(fit.bounds, fit.padding, fit.maxZoom);
  }
  placeMarkers();
  requestTiles();
}

bool MapView::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (handleGesture(*gesture, gesture->position())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

bool MapView::handleGesture(const QNativeGestureEvent& gesture, QPointF at) {
  switch (gesture.gestureType()) {
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
      d_->pinchScale = 1;
      d_->pinchTurn = 0;
      d_->turning = false;
      return true;
    case Qt::RotateNativeGesture: {
      // Fingers that pinch always turn a little: the map turns only once they have turned 20° in one gesture,
      // and from there on follows them.
      double degrees = gesture.value();
      if (!d_->turning) {
        d_->pinchTurn += degrees;
        if (std::abs(d_->pinchTurn) < kRotationThreshold) return true;
        d_->turning = true;
        degrees = std::copysign(std::abs(d_->pinchTurn) - kRotationThreshold, d_->pinchTurn);
      }
      rotateAround(degrees, at);
      return true;
    }
    case Qt::ZoomNativeGesture: {
      // Each step is the change of the pinch's scale; the map zooms by the ratio of the scale after it to the
      // scale before, so a pinch held on past a zoom limit answers at once when it turns back.
      const double before = d_->pinchScale;
      const double after = before + gesture.value();
      if (!(after > 0) || !std::isfinite(after)) return true;
      d_->pinchScale = after;
      zoomAround(camera_.zoom + std::log2(after / before), at);
      return true;
    }
    case Qt::SmartZoomNativeGesture:
      // The platform says whether this one zooms in (non-zero) or back out.
      zoomAround(camera_.zoom + (gesture.value() != 0 ? kDoubleClickZoomStep : -kDoubleClickZoomStep), at);
      return true;
    case Qt::PanNativeGesture:
      // The fingers moving while they pinch carry the map along.
      panBy(gesture.delta());
      return true;
    default:
      return false;
  }
}

void MapView::panBy(QPointF screenDelta) {
  if (screenDelta.isNull()) return;
  const QPointF center =
      worldPixelOf(camera_.center, camera_.zoom) - turnedBy(screenDelta, -camera_.rotation);
  setCamera({geoPointOfWorldPixel(center, camera_.zoom), camera_.zoom, camera_.rotation});
}

void MapView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  d_->dragging = true;
  d_->lastDragPos = event->position();
  setCursor(Qt::ClosedHandCursor);
  event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
  if (!d_->dragging) return QWidget::mouseMoveEvent(event);
  const QPointF delta = event->position() - d_->lastDragPos;
  d_->lastDragPos = event->position();
  panBy(delta);
  event->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !d_->dragging) return QWidget::mouseReleaseEvent(event);
  d_->dragging = false;
  setCursor(Qt::OpenHandCursor);
  event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  const double step =
      event->modifiers().testFlag(Qt::ShiftModifier) ? -kDoubleClickZoomStep : kDoubleClickZoomStep;
  zoomAround(camera_.zoom + step, event->position());
  event->accept();
}

void MapView::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) return QWidget::wheelEvent(event);
  zoomAround(camera_.zoom + delta / 120.0 * kWheelZoomPerNotch, event->position());
  event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
  const QPointF center(width() / 2.0, height() / 2.0);
  const double stepX = std::max(1, width() / 4), stepY = std::max(1, height() / 4);
  QPointF pan;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomAround(camera_.zoom + 1, center);
      return event->accept();
    case Qt::Key_Minus:
      zoomAround(camera_.zoom - 1, center);
      return event->accept();
    case Qt::Key_Left:
      pan = {-stepX, 0};
      break;
    case Qt::Key_Right:
      pan = {stepX, 0};
      break;
    case Qt::Key_Up:
      pan = {0, -stepY};
      break;
    case Qt::Key_Down:
      pan = {0, stepY};
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  panBy(-pan);
  event->accept();
}

}  // namespace halvoren
