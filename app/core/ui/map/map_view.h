// MapView: a slippy map of raster tiles with markers: drag to pan, wheel to zoom at the cursor, double-click
// to zoom in one level at the cursor (with Shift: out), a touchpad pinch to zoom at the cursor while the
// fingers' movement pans, the touchpad's smart zoom (a two-finger double tap) to zoom a level in or back out,
// the +/- keys to zoom and the arrow keys to pan. A two-finger turn on the touchpad turns the map about the
// pointer once the fingers have turned 20° in one gesture; tiles turn with it, pins and bubbles stay upright.
//
// Markers are widgets that the caller's factory makes; markers closer than the cluster radius (45 px) on
// screen merge into a cluster bubble made by the cluster factory. Clicking a bubble zooms to fit its markers
// (50 px of padding, at most zoom 17); when that would not zoom in any further, or its markers share one
// position, the bubble fans its markers out around its centre instead. When a zoom or a fan changes the
// clusters, the pins and bubbles travel from where they were drawn to their new places over 500 ms (easing
// out): pins come out of the bubble they leave, and pins or bubbles that merge slide into their new bubble
// before they go. One more widget, the overlay (the viewer's own position), is never clustered and takes no
// clicks. The attribution text sits in the bottom right corner.
//
//   auto* map = new MapView(parent);
//   map->setObjectName(u"guest-groups-map"_s);
//   map->setPinFactory([](qint64 id, QWidget* parent) { return new GroupPin(id, parent); });
//   map->setClusterFactory([](int count, QWidget* parent) { return new ClusterBubble(count, parent); });
//   map->setMarkers({{.id = 7, .at = {55.75, 37.62}, .size = {40, 40}}});
//   map->fitBounds(*GeoBounds::of(points), QMargins(48, 48 + inset, 48, 48), 16);
//   map->setAttribution(u"OpenStreetMap contributors"_s, [] { openLicence(); });
//
// Tiles come from the MapTileLoader installed on an ancestor (mapTileLoaderOf) unless one is given with
// setTileLoader; they fade in over 100 ms on the widget's clock (clockOf), which the cluster transitions run
// on too. The view loads the visible tiles plus one ring around them and keeps two rings in memory. Where no
// tile is drawn the background is #E0E0E0; the map itself looks the same in both themes, the attribution box
// follows the theme.
//
// UI thread only. The view owns its marker, cluster and overlay widgets; pin widgets are made once per
// marker id and kept while the id stays among the markers.
#pragma once

#include "app/core/ui/map/geo_point.h"
#include "app/core/ui/map/web_mercator.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QNativeGestureEvent;

namespace halvoren {

class MapTileLoader;

struct MapMarker {
  qint64 id = 0;
  GeoPoint at;
  QSize size{40, 40};  // centred on `at`

  bool operator==(const MapMarker&) const = default;
};

inline constexpr double kMapDefaultMinZoom = 3;
inline constexpr double kMapDefaultMaxZoom = 18;
inline constexpr int kMapClusterFitPadding = 50;
inline constexpr double kMapClusterFitMaxZoom = 17;

class MapView : public QWidget {
  Q_OBJECT

 public:
  using PinFactory = std::function<QWidget*(qint64 id, QWidget* parent)>;
  using ClusterFactory = std::function<QWidget*(int count, QWidget* parent)>;

  explicit MapView(QWidget* parent = nullptr);
  ~MapView() override;

  MapCamera camera() const { return camera_; }
  // Moves at once (no animation); the zoom is kept within the limits. Emits cameraChanged when it moved.
  void setCamera(const MapCamera& camera);
  // Fits the camera to `bounds` (fitCamera with the view's zoom floor and min(maxZoom, the ceiling)). Before
  // the view has a size the fit waits for the first one.
  void fitBounds(const GeoBounds& bounds, QMargins padding, double maxZoom);
  void setZoomLimits(double minZoom, double maxZoom);
  double minZoom() const { return minZoom_; }
  double maxZoom() const { return maxZoom_; }

  void setPinFactory(PinFactory factory);
  void setClusterFactory(ClusterFactory factory);
  void setMarkers(QList<MapMarker> markers);
  QList<MapMarker> markers() const { return markers_; }
  // 0 turns clustering off.
  void setClusterRadius(double radius);
  // The pin of a marker while it is drawn on its own (not inside a cluster); null otherwise.
  QWidget* pinWidget(qint64 id) const;
  // The cluster bubbles on screen, each with the ids inside it.
  struct ShownCluster {
    QWidget* widget = nullptr;
    QList<qint64> ids;
  };
  QList<ShownCluster> shownClusters() const;
  // Whether pins and bubbles are still on their way after the clusters changed.
  bool clusterTransitionRunning() const;
  // What a click on a cluster bubble does (zoom to fit or fan out), callable without a click.
  void activateCluster(const QList<qint64>& ids);

  // The viewer's position: `widget` (owned by the view from now on) centred on `at`; none removes it.
  void setOverlay(std::optional<GeoPoint> at, QWidget* widget);
  QWidget* overlayWidget() const { return overlay_; }

  // Drawn underlined in a small box in the bottom right corner; a click runs `onClick`.
  void setAttribution(QString text, std::function<void()> onClick);
  QWidget* attributionWidget() const;

  // Replaces the loader found among the ancestors; null goes back to that one.
  void setTileLoader(std::shared_ptr<MapTileLoader> loader);
  // How opaque a tile in memory is drawn now (0 .. 1, by the time since it arrived); none when it is not
  // in memory.
  std::optional<double> tileOpacity(const MapTileId& id) const;
  QList<MapTileId> tilesInMemory() const;

  QPointF screenPointOf(GeoPoint point) const;
  GeoPoint geoPointAt(QPointF screen) const;

 signals:
  void cameraChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Private;
  std::unique_ptr<Private> d_;
  MapCamera camera_{{55.751244, 37.618423}, 4};
  double minZoom_ = kMapDefaultMinZoom;
  double maxZoom_ = kMapDefaultMaxZoom;
  QList<MapMarker> markers_;
  QWidget* overlay_ = nullptr;

  void zoomAround(double newZoom, QPointF screenAnchor);
  void panBy(QPointF screenDelta);
  void rotateAround(double degrees, QPointF screenAnchor);
  // A touchpad gesture at `at` (in the view's pixels); false for one the map does not take.
  bool handleGesture(const QNativeGestureEvent& gesture, QPointF at);
  void cameraMoved(const MapCamera& before);
  // Clusters the markers at the current zoom; with `animate`, a change of the clusters (or of the places of
  // the pins, `layoutChanged`) moves the pins and bubbles from where they were drawn to their new places over
  // 500 ms.
  void recluster(bool animate = false, bool layoutChanged = false);
  // Makes the bubbles and pins that recluster left without a widget.
  void makeMarkerWidgets();
  void startClusterTransition();
  void finishClusterTransition();
  // Where each pin drawn on its own and each bubble belongs now, in view pixels.
  QHash<const QWidget*, QPointF> placesNow() const;
  void placeMarkers();
  void requestTiles();
  QCoro::Task<> loadTile(std::shared_ptr<MapTileLoader> loader, MapTileId id);
  void fadeFrame();
  void placeAttribution();
};

}  // namespace halvoren
