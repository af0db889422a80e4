#include "app/core/ui/map/map_view.h"

#include "app/core/ui/map/map_view_private.h"

namespace halvoren {

using namespace map_view_detail;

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
                  wrappedDegrees(camera.center.longitude)},
                 std::clamp(camera.zoom, minZoom_, maxZoom_),
                 wrappedDegrees(camera.rotation)};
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

}  // namespace halvoren
