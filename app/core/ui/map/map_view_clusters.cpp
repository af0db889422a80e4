#include "app/core/ui/map/map_view.h"

#include "app/core/ui/map/map_view_private.h"

namespace halvoren {

using namespace map_view_detail;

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

namespace {

bool containsAll(const QList<qint64>& whole, const QList<qint64>& part) {
  return std::all_of(part.cbegin(), part.cend(), [&](qint64 id) { return whole.contains(id); });
}

}  // namespace

void MapView::recluster(bool animate, bool layoutChanged) {
  QSet<qint64> clustered;
  QList<Private::Cluster> next = d_->clustersAt(markers_, camera_.zoom, clustered);
  const auto sameIds = [](const Private::Cluster& a, const Private::Cluster& b) { return a.ids == b.ids; };
  const bool changed = layoutChanged || next.size() != d_->clusters.size() ||
                       !std::equal(next.cbegin(), next.cend(), d_->clusters.cbegin(), sameIds) ||
                       clustered != d_->clustered;
  // Only a change of the clusters starts a transition; one under way runs on while the zoom merely moves.
  if (!changed && animate) return;
  finishClusterTransition();
  animate = animate && changed && isVisible() && d_->drawnIn == size() && !size().isEmpty();

  // Where the old bubbles stood, before they go.
  QList<Private::OldBubble> oldBubbles;
  for (const auto& old : d_->clusters) {
    oldBubbles.append({old.ids, d_->drawnGeo(old.widget).value_or(old.at), old.widget.data()});
  }
  const QSet<qint64> wasClustered = d_->clustered;
  QSet<QWidget*> kept = d_->keepUnchangedBubbles(next);
  QList<Private::Move> moves;
  if (animate) moves = d_->mergingMoves(next, oldBubbles, wasClustered, markers_, kept);
  d_->dropOldBubbles(oldBubbles, kept);
  d_->clusters = std::move(next);
  d_->clustered = std::move(clustered);
  makeMarkerWidgets();
  if (animate) moves.append(d_->splittingMoves(oldBubbles, wasClustered, markers_));
  d_->moves = std::move(moves);
  startClusterTransition();
}

QList<MapView::Private::Cluster> MapView::Private::clustersAt(const QList<MapMarker>& markers, double zoom,
                                                              QSet<qint64>& clustered) const {
  // Which markers are fanned out stays as it is; the rest are clustered at the current zoom. Clustering in
  // world pixels makes the result independent of panning.
  QSet<qint64> fanned;
  if (fan) fanned = QSet<qint64>(fan->ids.cbegin(), fan->ids.cend());
  QList<QPointF> points;
  QList<int> indexOf;
  for (int i = 0; i < markers.size(); ++i) {
    if (fanned.contains(markers[i].id)) continue;
    points.append(worldPixelOf(markers[i].at, zoom));
    indexOf.append(i);
  }
  const QList<MarkerCluster> found = clusterMarkers(points, clusterRadius);
  QList<Cluster> next;
  for (const MarkerCluster& c : found) {
    if (c.members.size() < 2) continue;
    Cluster cluster;
    for (int member : c.members) {
      const qint64 id = markers[indexOf[member]].id;
      cluster.ids.append(id);
      clustered.insert(id);
    }
    cluster.at = geoPointOfWorldPixel(c.center, zoom);
    next.append(cluster);
  }
  return next;
}

std::optional<GeoPoint> MapView::Private::drawnGeo(const QWidget* widget) const {
  const auto found = drawnAt.constFind(widget);
  if (found == drawnAt.cend()) return std::nullopt;
  return geoPointAtScreen(drawnWith, drawnIn, found.value());
}

QSet<QWidget*> MapView::Private::keepUnchangedBubbles(QList<Cluster>& next) {
  // Keep the bubble of a cluster whose members did not change; the others get new ones.
  QSet<QWidget*> kept;
  for (auto& cluster : next) {
    for (auto& old : clusters) {
      if (old.widget && old.ids == cluster.ids) {
        cluster.widget = old.widget;
        kept.insert(old.widget);
        old.widget = nullptr;
        break;
      }
    }
  }
  return kept;
}

QList<MapView::Private::Move> MapView::Private::mergingMoves(const QList<Cluster>& next,
                                                             const QList<OldBubble>& oldBubbles,
                                                             const QSet<qint64>& wasClustered,
                                                             const QList<MapMarker>& markers,
                                                             QSet<QWidget*>& kept) const {
  // Bubbles and pins that merge into a new bubble travel into it.
  QList<Move> moves;
  for (const auto& cluster : next) {
    if (cluster.widget) continue;
    const bool split = std::any_of(oldBubbles.cbegin(), oldBubbles.cend(),
                                   [&](const OldBubble& old) { return containsAll(old.ids, cluster.ids); });
    if (split) continue;
    for (const OldBubble& old : oldBubbles) {
      if (!old.widget || kept.contains(old.widget) || !containsAll(cluster.ids, old.ids)) continue;
      moves.append({old.widget, old.at, cluster.at, placedSizeOf(old.widget), true});
      old.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      old.widget->lower();
      kept.insert(old.widget);
    }
    for (qint64 id : cluster.ids) {
      QWidget* pin = pins.value(id, nullptr);
      if (!pin || wasClustered.contains(id)) continue;
      const auto from = drawnGeo(pin);
      if (!from) continue;
      const auto marker =
          std::find_if(markers.cbegin(), markers.cend(), [id](const MapMarker& m) { return m.id == id; });
      moves.append({pin, *from, cluster.at, marker != markers.cend() ? marker->size : pin->size(), false});
      pin->lower();
    }
  }
  return moves;
}

void MapView::Private::dropOldBubbles(QList<OldBubble>& oldBubbles, const QSet<QWidget*>& kept) {
  for (auto& old : clusters) {
    if (!old.widget || kept.contains(old.widget)) continue;
    // A bubble made next may take the same address: nothing of this one may be found again.
    for (OldBubble& gone : oldBubbles) {
      if (gone.widget == old.widget) gone.widget = nullptr;
    }
    drawnAt.remove(old.widget);
    delete old.widget;
  }
}

void MapView::makeMarkerWidgets() {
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
}

QList<MapView::Private::Move> MapView::Private::splittingMoves(const QList<OldBubble>& oldBubbles,
                                                               const QSet<qint64>& wasClustered,
                                                               const QList<MapMarker>& markers) const {
  // What splits out of a bubble starts where the bubble stood; a pin or bubble already on its way goes on
  // from where it is drawn now.
  const auto originOf = [&](const QList<qint64>& ids, const QWidget* widget) -> std::optional<GeoPoint> {
    for (const OldBubble& old : oldBubbles) {
      if (old.widget != widget && containsAll(old.ids, ids)) return old.at;
    }
    return drawnGeo(widget);
  };
  QList<Move> moves;
  for (const auto& cluster : clusters) {
    if (!cluster.widget) continue;
    if (const auto from = originOf(cluster.ids, cluster.widget))
      moves.append({cluster.widget, *from, std::nullopt, placedSizeOf(cluster.widget), false});
  }
  for (const MapMarker& marker : markers) {
    QWidget* pin = pins.value(marker.id, nullptr);
    if (!pin || clustered.contains(marker.id)) continue;
    const auto from = wasClustered.contains(marker.id) ? originOf({marker.id}, pin) : drawnGeo(pin);
    if (from) moves.append({pin, *from, std::nullopt, marker.size, false});
  }
  return moves;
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

}  // namespace halvoren
