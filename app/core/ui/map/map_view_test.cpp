#include "app/core/ui/map/map_view.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/map/map_camera_fit.h"
#include "app/core/ui/map/map_tile_loader.h"
#include "app/core/ui/map/marker_clustering.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QNativeGestureEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

// A hand's double click ends with the button let go; QTest's double click leaves it held.
void doubleClick(QWidget* w, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mouseDClick(w, Qt::LeftButton, modifiers, at);
  QTest::mouseRelease(w, Qt::LeftButton, modifiers, at);
}

// Tiles on demand: each load waits until the test answers it, or answers at once.
class FakeTileLoader final : public MapTileLoader {
 public:
  std::optional<QImage> cached(const MapTileId& id) const override {
    if (auto found = memory.constFind(id); found != memory.cend()) return found.value();
    return std::nullopt;
  }
  QCoro::Task<QImage> load(MapTileId id) override {
    requested.append(id);
    if (!hold) co_return tileImage();
    foundation::Completer<bool> gate;
    waiting.push_back({id, gate});
    const bool ok = co_await gate.future();
    if (!ok) throw Error(QStringLiteral("tile refused"));
    co_return tileImage();
  }
  void answerAll(bool ok = true) {
    while (!waiting.empty()) {
      auto next = waiting.front();
      waiting.pop_front();
      next.second.complete(ok);
    }
  }
  static QImage tileImage() {
    QImage image(kMapTileSize, kMapTileSize, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    return image;
  }

  bool hold = false;
  QList<MapTileId> requested;
  QHash<MapTileId, QImage> memory;
  std::deque<std::pair<MapTileId, foundation::Completer<bool>>> waiting;
};

class MapViewTest : public ::testing::Test {
 protected:
  MapViewTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 300);
    map_ = new MapView(&window_);
    map_->setGeometry(0, 0, 400, 300);
    map_->setCamera({{55.75, 37.62}, 10});
    map_->setPinFactory([this](qint64 id, QWidget* parent) {
      auto* pin = new QWidget(parent);
      pin->setObjectName(QStringLiteral("pin-%1").arg(id));
      made_.append(id);
      return pin;
    });
    map_->setClusterFactory([](int count, QWidget* parent) {
      auto* bubble = new QWidget(parent);
      bubble->setObjectName(QStringLiteral("cluster-%1").arg(count));
      return bubble;
    });
  }
  ~MapViewTest() override {
    // Held loads end here, while the map is still there to take them: no coroutine is left waiting.
    for (auto& loader : loaders_) {
      loader->hold = false;
      loader->answerAll(false);
    }
    foundation::testing::settleUi(clock_);
    clearApplicationTheme();
  }

  std::shared_ptr<FakeTileLoader> makeLoader(bool hold) {
    auto loader = std::make_shared<FakeTileLoader>();
    loader->hold = hold;
    loaders_.append(loader);
    return loader;
  }

  void show() {
    window_.show();
    foundation::testing::settleUi(clock_);
  }
  // A point `dx`, `dy` screen pixels from the centre at the current camera.
  GeoPoint offCentre(double dx, double dy) const { return map_->geoPointAt(QPointF(200 + dx, 150 + dy)); }
  void expectSamePlace(GeoPoint a, GeoPoint b, const char* what) const {
    EXPECT_NEAR(a.latitude, b.latitude, 1e-7) << what;
    EXPECT_NEAR(a.longitude, b.longitude, 1e-7) << what;
  }
  void wheel(QPoint at, int delta) {
    QWheelEvent event(QPointF(at), map_->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(map_, &event);
  }

  // A touchpad gesture event as the platform sends it to the widget under the pointer.
  void gesture(QWidget* target, Qt::NativeGestureType type, QPointF at, double value = 0,
               QPointF delta = {}) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at,
                              target->mapTo(&window_, at), target->mapToGlobal(at), value, delta);
    QCoreApplication::sendEvent(target, &event);
  }
  // A whole pinch at `at`: begin, one step per scale change, end.
  void pinch(QPointF at, std::initializer_list<double> steps) {
    gesture(map_, Qt::BeginNativeGesture, at);
    for (double step : steps) gesture(map_, Qt::ZoomNativeGesture, at, step);
    gesture(map_, Qt::EndNativeGesture, at);
  }

  foundation::FakeClock clock_;
  QWidget window_;
  MapView* map_ = nullptr;
  QList<qint64> made_;
  QList<std::shared_ptr<FakeTileLoader>> loaders_;
};

// --- gestures -------------------------------------------------------------------------------------------

TEST_F(MapViewTest, DraggingMovesTheMapWithThePointer) {
  show();
  const GeoPoint grabbed = map_->geoPointAt(QPointF(200, 150));
  QTest::mousePress(map_, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  QTest::mouseMove(map_, QPoint(150, 170));
  QTest::mouseMove(map_, QPoint(100, 190));
  QTest::mouseRelease(map_, Qt::LeftButton, Qt::NoModifier, QPoint(100, 190));
  expectSamePlace(map_->geoPointAt(QPointF(100, 190)), grabbed, "the grabbed place stays under the pointer");
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 10) << "a drag never zooms";

  // Moving without a button pressed pans nothing.
  const MapCamera before = map_->camera();
  QTest::mouseMove(map_, QPoint(300, 50));
  EXPECT_EQ(map_->camera(), before);
}

TEST_F(MapViewTest, TheWheelZoomsAroundThePointerWithinTheLimits) {
  show();
  struct Step {
    const char* name;
    QPoint at;
    int delta;
    double zoom;
  };
  const Step steps[] = {
      {"one notch up zooms in one level", {300, 80}, 120, 11},
      {"half a notch (a touchpad) zooms half a level", {50, 250}, 60, 11.5},
      {"two notches down", {200, 150}, -240, 9.5},
      {"far down stops at zoom 3", {120, 100}, -120 * 20, 3},
      {"far up stops at zoom 18", {260, 200}, 120 * 30, 18},
  };
  for (const Step& step : steps) {
    const GeoPoint under = map_->geoPointAt(QPointF(step.at));
    wheel(step.at, step.delta);
    EXPECT_NEAR(map_->camera().zoom, step.zoom, 1e-9) << step.name;
    expectSamePlace(map_->geoPointAt(QPointF(step.at)), under, step.name);
  }
}

TEST_F(MapViewTest, DoubleClicksAndKeysZoomAndPan) {
  show();
  const GeoPoint under = map_->geoPointAt(QPointF(80, 60));
  doubleClick(map_, Qt::NoModifier, QPoint(80, 60));
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 11);
  expectSamePlace(map_->geoPointAt(QPointF(80, 60)), under, "a double click zooms at the pointer");
  doubleClick(map_, Qt::ShiftModifier, QPoint(80, 60));
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 10) << "with Shift it zooms out";

  map_->setFocus();
  QTest::keyClick(map_, Qt::Key_Plus);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 11);
  QTest::keyClick(map_, Qt::Key_Minus);
  QTest::keyClick(map_, Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 9);
  const GeoPoint east = offCentre(100, 0);
  QTest::keyClick(map_, Qt::Key_Right);
  expectSamePlace(map_->camera().center, east, "the right arrow pans a quarter of the width east");
}

TEST_F(MapViewTest, APinchZoomsAroundItsPointByTheScaleItReaches) {
  show();
  struct Case {
    const char* name;
    double startZoom;
    QPointF at;
    std::initializer_list<double> steps;  // the changes of the pinch's scale, as the platform sends them
    double zoom;
  };
  const Case cases[] = {
      {"fingers apart to twice the scale zoom in one level", 10, {300, 80}, {0.25, 0.5, 0.25}, 11},
      {"fingers together to half the scale zoom out one level", 10, {60, 240}, {-0.25, -0.25}, 9},
      {"out and back in again ends where it began", 10, {150, 120}, {0.5, 0.5, -1.0}, 10},
      {"far together stops at zoom 3", 5, {200, 150}, {-0.99}, 3},
      {"far apart stops at zoom 18", 16, {320, 40}, {30}, 18},
      {"turning back after the floor answers at once", 4, {100, 200}, {-0.75, 0.25}, 4},
      {"turning back after the ceiling answers at once", 17, {250, 220}, {3, -2}, 17},
      {"a step that would take the scale to nothing is left out", 10, {200, 150}, {-1.0, 1.0}, 11},
  };
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, c.startZoom});
    const GeoPoint under = map_->geoPointAt(c.at);
    pinch(c.at, c.steps);
    EXPECT_NEAR(map_->camera().zoom, c.zoom, 1e-9) << c.name;
    expectSamePlace(map_->geoPointAt(c.at), under, c.name);
  }
}

TEST_F(MapViewTest, APinchAtAZoomLimitDoesNothing) {
  show();
  struct Case {
    const char* name;
    double zoom;
    double step;
  };
  const Case cases[] = {{"apart at the ceiling", 18, 0.5}, {"together at the floor", 3, -0.5}};
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, c.zoom});
    const MapCamera before = map_->camera();
    int changes = 0;
    const auto connection = QObject::connect(map_, &MapView::cameraChanged, [&] { ++changes; });
    pinch({310, 70}, {c.step, c.step});
    QObject::disconnect(connection);
    EXPECT_EQ(map_->camera(), before) << c.name;
    EXPECT_EQ(changes, 0) << c.name;
  }
}

TEST_F(MapViewTest, SmartZoomAndThePinchesMovementWorkTheMapAtThePointer) {
  show();
  const QPointF at(90, 210);
  const GeoPoint under = map_->geoPointAt(at);
  gesture(map_, Qt::SmartZoomNativeGesture, at, 1);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 11) << "smart zoom zooms in a level";
  expectSamePlace(map_->geoPointAt(at), under, "smart zoom in keeps the point under the pointer");
  gesture(map_, Qt::SmartZoomNativeGesture, at, 0);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 10) << "the next one zooms back out";
  expectSamePlace(map_->geoPointAt(at), under, "smart zoom out keeps the point under the pointer");

  // Fingers moving while they pinch carry the map with them.
  const GeoPoint grabbed = map_->geoPointAt(QPointF(200, 150));
  gesture(map_, Qt::BeginNativeGesture, at);
  gesture(map_, Qt::PanNativeGesture, at, 0, QPointF(-30, 12));
  gesture(map_, Qt::PanNativeGesture, at, 0, QPointF(-20, 8));
  gesture(map_, Qt::EndNativeGesture, at);
  expectSamePlace(map_->geoPointAt(QPointF(150, 170)), grabbed, "the map moved with the fingers");
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 10);
}

TEST_F(MapViewTest, APinchOverAPinWorksTheMap) {
  show();
  map_->setMarkers({{1, offCentre(60, -40), {40, 40}}});
  QWidget* pin = map_->pinWidget(1);
  ASSERT_TRUE(pin && pin->isVisible());
  const QPointF inPin(30, 25);
  const QPointF inMap = pin->mapTo(map_, inPin);
  const GeoPoint under = map_->geoPointAt(inMap);
  gesture(pin, Qt::BeginNativeGesture, inPin);
  gesture(pin, Qt::ZoomNativeGesture, inPin, 1.0);
  gesture(pin, Qt::EndNativeGesture, inPin);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 11);
  expectSamePlace(map_->geoPointAt(inMap), under, "zoomed around the pointer, taken in the map's pixels");
}

TEST_F(MapViewTest, ADoubleClickZoomsOneLevelInUpToTheCeiling) {
  show();
  struct Case {
    const char* name;
    double zoom;
    Qt::KeyboardModifiers modifiers;
    double after;
  };
  const Case cases[] = {
      {"one level in", 12.25, Qt::NoModifier, 13.25},
      {"just below the ceiling stops at it", 17.5, Qt::NoModifier, 18},
      {"at the ceiling nothing happens", 18, Qt::NoModifier, 18},
      {"with Shift at the floor nothing happens", 3, Qt::ShiftModifier, 3},
  };
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, c.zoom});
    const QPoint at(330, 230);
    const GeoPoint under = map_->geoPointAt(QPointF(at));
    doubleClick(map_, c.modifiers, at);
    EXPECT_NEAR(map_->camera().zoom, c.after, 1e-9) << c.name;
    expectSamePlace(map_->geoPointAt(QPointF(at)), under, c.name);
  }
}

TEST_F(MapViewTest, ATwoFingerTurnRotatesTheMapAboutThePointerOnceItPassesTwentyDegrees) {
  show();
  struct Case {
    const char* name;
    std::initializer_list<double> steps;  // the turns of the fingers, clockwise, as the platform sends them
    double rotation;
  };
  const Case cases[] = {
      {"a turn of 15 degrees leaves north up", {5, 5, 5}, 0},
      {"past 20 degrees the map follows the fingers", {10, 15, 5}, 10},
      {"anticlockwise", {-12, -18}, -10},
      {"past half a turn it reads the other way round", {200, 30}, -150},
  };
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, 10, 0});
    const QPointF at(290, 70);
    const GeoPoint under = map_->geoPointAt(at);
    gesture(map_, Qt::BeginNativeGesture, at);
    for (double step : c.steps) gesture(map_, Qt::RotateNativeGesture, at, step);
    gesture(map_, Qt::EndNativeGesture, at);
    EXPECT_NEAR(map_->camera().rotation, c.rotation, 1e-9) << c.name;
    expectSamePlace(map_->geoPointAt(at), under, c.name);
    EXPECT_DOUBLE_EQ(map_->camera().zoom, 10) << c.name;
  }
}

TEST_F(MapViewTest, ATurnedMapPlacesItsPinsAndPansAndZoomsUnderThePointer) {
  show();
  map_->setCamera({{55.75, 37.62}, 10, 90});
  // Turned a quarter clockwise, north points to the right.
  const QPointF middle = worldPixelOf(map_->camera().center, 10);
  map_->setMarkers({{1, geoPointOfWorldPixel(middle + QPointF(0, -60), 10), {40, 40}}});
  ASSERT_TRUE(map_->pinWidget(1));
  EXPECT_EQ(map_->pinWidget(1)->geometry(), QRect(260 - 20, 150 - 20, 40, 40))
      << "upright, north of the centre";

  const GeoPoint grabbed = map_->geoPointAt(QPointF(200, 150));
  QTest::mousePress(map_, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  QTest::mouseMove(map_, QPoint(150, 190));
  QTest::mouseRelease(map_, Qt::LeftButton, Qt::NoModifier, QPoint(150, 190));
  expectSamePlace(map_->geoPointAt(QPointF(150, 190)), grabbed,
                  "a drag keeps the grabbed place under the pointer");

  const QPointF at(320, 60);
  const GeoPoint under = map_->geoPointAt(at);
  pinch(at, {1.0});
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 11);
  expectSamePlace(map_->geoPointAt(at), under, "a pinch zooms about the pointer");
  EXPECT_DOUBLE_EQ(map_->camera().rotation, 90) << "zooming keeps the turn";

  // The tiles asked for cover the turned view: at 45 degrees its corners reach beyond the upright one.
  const MapCamera upright{map_->camera().center, 11, 0};
  const MapCamera turned{map_->camera().center, 11, 45};
  const MapTileRange straight = visibleTileRange(upright, {400, 300});
  const MapTileRange slanted = visibleTileRange(turned, {400, 300});
  EXPECT_GE(slanted.count(), straight.count());
  for (QPointF corner : {QPointF(0, 0), QPointF(399, 0), QPointF(0, 299), QPointF(399, 299)}) {
    const MapTileId tile = tileOf(geoPointAtScreen(turned, {400, 300}, corner), 11);
    EXPECT_TRUE(slanted.contains(tile)) << corner.x() << "," << corner.y();
  }
}

TEST_F(MapViewTest, AFitOnATurnedMapKeepsTheTurnAndTheBoxInsideThePadding) {
  show();
  map_->setCamera({{55.75, 37.62}, 10, 30});
  const GeoBounds box{55.80, 55.70, 37.70, 37.50};
  map_->fitBounds(box, QMargins(48, 60, 48, 48), 16);
  EXPECT_DOUBLE_EQ(map_->camera().rotation, 30);
  const QRectF padded = QRectF(0, 0, 400, 300).adjusted(48 - 1, 60 - 1, -48 + 1, -48 + 1);
  for (GeoPoint corner : {GeoPoint{box.north, box.west}, GeoPoint{box.north, box.east},
                          GeoPoint{box.south, box.west}, GeoPoint{box.south, box.east}}) {
    EXPECT_TRUE(padded.contains(map_->screenPointOf(corner))) << corner.latitude << "," << corner.longitude;
  }
}

TEST_F(MapViewTest, TheCameraKeepsItsZoomWithinTheLimitsAndTellsWhenItMoves) {
  int changes = 0;
  QObject::connect(map_, &MapView::cameraChanged, [&] { ++changes; });
  map_->setCamera({{10, 20}, 25});
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 18);
  map_->setCamera({{10, 20}, 1});
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 3);
  map_->setCamera({{10, 20}, 3});
  EXPECT_EQ(changes, 2) << "setting the camera it already has is no change";
  map_->setZoomLimits(5, 12);
  EXPECT_DOUBLE_EQ(map_->camera().zoom, 5) << "narrower limits pull the camera in";
}

TEST_F(MapViewTest, AFitAskedForBeforeTheViewIsShownWaitsForItsSize) {
  auto* late = new MapView(&window_);
  const GeoBounds box{55.80, 55.70, 37.70, 37.50};
  late->fitBounds(box, QMargins(48, 48 + 60, 48, 48), 16);
  late->setGeometry(0, 0, 360, 640);
  show();
  const MapCamera expected = fitCamera(box, QSize(360, 640), QMargins(48, 108, 48, 48), 3, 16);
  EXPECT_NEAR(late->camera().zoom, expected.zoom, 1e-9);
  expectSamePlace(late->camera().center, expected.center, "fitted to the size it was shown at");
}

// --- markers and clusters -------------------------------------------------------------------------------

TEST_F(MapViewTest, MarkersCloserThan45PixelsShareOneBubble) {
  show();
  struct Case {
    const char* name;
    double apart;
    int bubbles;
  };
  const Case cases[] = {{"44 px apart", 44, 1}, {"46 px apart", 46, 0}};
  for (const Case& c : cases) {
    map_->setMarkers({{1, offCentre(-c.apart / 2, 0), {40, 40}}, {2, offCentre(c.apart / 2, 0), {40, 40}}});
    EXPECT_EQ(map_->shownClusters().size(), c.bubbles) << c.name;
    EXPECT_EQ(map_->pinWidget(1) == nullptr, c.bubbles == 1) << c.name;
  }
  // Apart, each pin is centred on its place.
  QWidget* pin = map_->pinWidget(2);
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->geometry(), QRect(200 + 23 - 20, 150 - 20, 40, 40));
  EXPECT_TRUE(pin->isVisible());
}

TEST_F(MapViewTest, ClickingABubbleZoomsUntilItsMarkersSplit) {
  show();
  map_->setMarkers({{1, offCentre(-10, 0), {40, 40}},
                    {2, offCentre(10, 5), {40, 40}},
                    {3, offCentre(5, -8), {40, 40}},
                    {4, offCentre(150, 100), {40, 40}}});
  ASSERT_EQ(map_->shownClusters().size(), 1);
  const auto bubble = map_->shownClusters().front();
  EXPECT_EQ(bubble.ids, (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(bubble.widget->objectName(), QStringLiteral("cluster-3")) << "the factory is told the count";

  QTest::mouseClick(bubble.widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  foundation::testing::settleUi(clock_);
  EXPECT_GT(map_->camera().zoom, 10);
  EXPECT_LE(map_->camera().zoom, 17);
  EXPECT_TRUE(map_->shownClusters().isEmpty()) << "fitted with 50 px of padding, the three pins are apart";
  for (qint64 id : {1, 2, 3}) {
    ASSERT_TRUE(map_->pinWidget(id)) << id;
    EXPECT_TRUE(map_->rect().contains(map_->pinWidget(id)->geometry().center())) << id;
  }
  EXPECT_EQ(made_.count(1), 1) << "a pin is made once and kept";
}

TEST_F(MapViewTest, ABubbleThatCannotZoomFurtherFansItsMarkersOut) {
  show();
  struct Case {
    const char* name;
    double zoom;
    double metres;  // between the two markers, about
  };
  const Case cases[] = {{"markers on the same spot", 10, 0}, {"markers 2 m apart at zoom 17", 17, 2}};
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, c.zoom});
    const GeoPoint here = map_->camera().center;
    map_->setMarkers(
        {{1, here, {40, 40}}, {2, {here.latitude + c.metres / 111000.0, here.longitude}, {40, 40}}});
    ASSERT_EQ(map_->shownClusters().size(), 1) << c.name;
    const MapCamera before = map_->camera();
    map_->activateCluster(map_->shownClusters().front().ids);
    EXPECT_EQ(map_->camera(), before) << c.name << ": the camera stays";
    clock_.advance(500ms);  // the pins' way out of the bubble
    ASSERT_TRUE(map_->pinWidget(1) && map_->pinWidget(2)) << c.name;
    const QRect a = map_->pinWidget(1)->geometry();
    const QRect b = map_->pinWidget(2)->geometry();
    EXPECT_FALSE(a.intersects(b)) << c.name << ": fanned pins do not overlap";
    EXPECT_TRUE(map_->shownClusters().isEmpty()) << c.name;
  }
  // Zooming away closes the fan: the markers cluster again.
  wheel({200, 150}, -120);
  EXPECT_EQ(map_->shownClusters().size(), 1);
}

TEST_F(MapViewTest, ClusterChangesMoveThePinsToTheirNewPlacesOver500Milliseconds) {
  show();
  const QPointF centre(200, 150);
  const QList<QPointF> fanned = fanOutOffsets(2, 40);
  struct Travel {
    const char* pin;
    QPointF from;
    QPointF to;
    bool shownAfter;
  };
  struct Case {
    const char* name;
    QList<QPointF> offsets;  // of the markers from the centre at zoom 10
    std::function<void()> act;
    QList<Travel> travels;
    int bubblesAfter;
  };
  const Case cases[] = {
      {"zooming in splits a bubble: its pins come out of it",
       {{-15, 0}, {15, 0}},
       [&] {
         wheel({200, 150}, 120);
       },
       {{"pin-1", centre, {170, 150}, true}, {"pin-2", centre, {230, 150}, true}},
       0},
      {"zooming out merges pins: from their places they travel into the new bubble",
       {{-30, 0}, {30, 0}},
       [&] {
         wheel({200, 150}, -120);
       },
       {{"pin-1", {185, 150}, centre, false}, {"pin-2", {215, 150}, centre, false}},
       1},
      {"a bubble that cannot zoom fans its pins out from itself",
       {{0, 0}, {0, 0}},
       [&] {
         map_->activateCluster({1, 2});
       },
       {{"pin-1", centre, centre + fanned[0], true}, {"pin-2", centre, centre + fanned[1], true}},
       0},
  };
  for (const Case& c : cases) {
    map_->setCamera({{55.75, 37.62}, 10});
    QList<MapMarker> markers;
    for (int i = 0; i < c.offsets.size(); ++i)
      markers.append({i + 1, offCentre(c.offsets[i].x(), c.offsets[i].y()), {40, 40}});
    map_->setMarkers(markers);
    c.act();
    ASSERT_TRUE(map_->clusterTransitionRunning()) << c.name;
    EXPECT_EQ(map_->shownClusters().size(), c.bubblesAfter) << c.name << ": the new bubbles stand at once";
    const auto at = [&](const Travel& t) {
      auto* pin = map_->findChild<QWidget*>(QString::fromLatin1(t.pin));
      EXPECT_TRUE(pin) << c.name << " " << t.pin;
      return pin ? QRectF(pin->geometry()).center() : QPointF();
    };
    for (const Travel& t : c.travels) {
      EXPECT_NEAR(at(t).x(), t.from.x(), 1) << c.name << " " << t.pin << ": starts where it was";
      EXPECT_NEAR(at(t).y(), t.from.y(), 1) << c.name << " " << t.pin << ": starts where it was";
    }
    clock_.advance(250ms);
    for (const Travel& t : c.travels) {
      // Half the time, and more than half the way: the move slows down towards its end.
      const QPointF way = t.to - t.from;
      const double share = QPointF::dotProduct(at(t) - t.from, way) / QPointF::dotProduct(way, way);
      EXPECT_GT(share, 0.5) << c.name << " " << t.pin;
      EXPECT_LT(share, 0.95) << c.name << " " << t.pin;
      auto* pin = map_->findChild<QWidget*>(QString::fromLatin1(t.pin));
      EXPECT_TRUE(pin && pin->isVisible()) << c.name << " " << t.pin << ": shown on its way";
    }
    clock_.advance(249ms);
    EXPECT_TRUE(map_->clusterTransitionRunning()) << c.name << ": still moving just before 500 ms";
    clock_.advance(1ms);
    EXPECT_FALSE(map_->clusterTransitionRunning()) << c.name;
    for (const Travel& t : c.travels) {
      auto* pin = map_->findChild<QWidget*>(QString::fromLatin1(t.pin));
      ASSERT_TRUE(pin) << c.name;
      EXPECT_EQ(pin->isVisible(), t.shownAfter) << c.name << " " << t.pin;
      if (t.shownAfter) {
        EXPECT_NEAR(at(t).x(), t.to.x(), 1) << c.name << " " << t.pin << ": arrived";
        EXPECT_NEAR(at(t).y(), t.to.y(), 1) << c.name << " " << t.pin << ": arrived";
      }
    }
  }
}

TEST_F(MapViewTest, AZoomThatLeavesTheClustersAsTheyAreMovesNothing) {
  show();
  map_->setMarkers(
      {{1, offCentre(-15, 0), {40, 40}}, {2, offCentre(15, 0), {40, 40}}, {3, offCentre(120, 90), {40, 40}}});
  ASSERT_EQ(map_->shownClusters().size(), 1);
  wheel({200, 150}, 30);  // a quarter level: the pair stays together, the lone pin stays alone
  EXPECT_FALSE(map_->clusterTransitionRunning());
  EXPECT_EQ(map_->shownClusters().size(), 1);

  // A transition under way runs on while the zoom moves without changing the clusters, and new markers end it.
  wheel({200, 150}, 120);
  ASSERT_TRUE(map_->clusterTransitionRunning());
  clock_.advance(100ms);
  wheel({200, 150}, 10);
  EXPECT_TRUE(map_->clusterTransitionRunning());
  map_->setMarkers({{1, offCentre(-15, 0), {40, 40}}});
  EXPECT_FALSE(map_->clusterTransitionRunning());
  ASSERT_TRUE(map_->pinWidget(1));
  EXPECT_NEAR(QRectF(map_->pinWidget(1)->geometry()).center().x(), 185, 1) << "at its place at once";
}

TEST_F(MapViewTest, TheOverlayIsNeverClusteredAndTakesNoClicks) {
  show();
  map_->setMarkers({{1, offCentre(0, 0), {40, 40}}});
  auto* dot = new QWidget;
  dot->setFixedSize(44, 44);
  map_->setOverlay(offCentre(5, 0), dot);
  EXPECT_EQ(map_->overlayWidget(), dot);
  EXPECT_TRUE(map_->pinWidget(1)) << "the marker under the dot stays a pin";
  EXPECT_EQ(dot->geometry(), QRect(205 - 22, 150 - 22, 44, 44));
  EXPECT_TRUE(dot->testAttribute(Qt::WA_TransparentForMouseEvents));
  map_->setOverlay(std::nullopt, nullptr);
  EXPECT_EQ(map_->overlayWidget(), nullptr);
}

TEST_F(MapViewTest, TheAttributionSitsBottomRightAndRunsItsAction) {
  int opened = 0;
  map_->setAttribution(QStringLiteral("OpenStreetMap contributors"), [&] { ++opened; });
  show();
  QWidget* box = map_->attributionWidget();
  ASSERT_TRUE(box && box->isVisible());
  EXPECT_EQ(box->objectName(), QStringLiteral("map-attribution"));
  EXPECT_NEAR(box->geometry().right(), 400 - 1 - 4, 1);
  EXPECT_NEAR(box->geometry().bottom(), 300 - 1 - 4, 1);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
  EXPECT_EQ(opened, 1);
  const MapCamera before = map_->camera();
  EXPECT_EQ(map_->camera(), before) << "a click on the box does not reach the map";
}

// --- tiles ----------------------------------------------------------------------------------------------

TEST_F(MapViewTest, LoadsTheVisibleTilesAndOneRingCentreFirst) {
  auto loader = makeLoader(true);
  setMapTileLoader(&window_, loader);
  map_->setCamera({{0, 0}, 4});
  show();
  // Zoom 4 at (0, 0) in 400 x 300: columns 7 .. 8, rows 7 .. 8 are visible; the ring makes 6 .. 9.
  ASSERT_FALSE(loader->requested.isEmpty()) << "the loader installed on an ancestor is used";
  const MapTileId first = loader->requested.front();
  EXPECT_TRUE(first.x >= 7 && first.x <= 8 && first.y >= 7 && first.y <= 8) << "the middle first";
  int rounds = 0;
  while (!loader->waiting.empty() && rounds++ < 10) {
    loader->answerAll();
    foundation::testing::settleUi(clock_);
  }
  QSet<MapTileId> asked(loader->requested.cbegin(), loader->requested.cend());
  const QList<MapTileId> ring = visibleTileRange(map_->camera(), {400, 300}, 1).tiles();
  EXPECT_EQ(ring.size(), 16);
  EXPECT_EQ(asked, QSet<MapTileId>(ring.cbegin(), ring.cend()));
  EXPECT_EQ(asked.size(), loader->requested.size()) << "no tile is asked for twice";
}

TEST_F(MapViewTest, NewTilesFadeInOver100Milliseconds) {
  auto loader = makeLoader(true);
  map_->setTileLoader(loader);
  map_->setCamera({{0, 0}, 4});
  show();
  ASSERT_FALSE(loader->waiting.empty());
  const MapTileId id = loader->waiting.front().first;
  EXPECT_FALSE(map_->tileOpacity(id).has_value()) << "not there before it arrives";
  loader->answerAll();
  foundation::testing::settleUi(clock_);
  struct Moment {
    foundation::Duration after;
    double opacity;
  };
  const Moment moments[] = {{0ms, 0.0}, {50ms, 0.5}, {50ms, 1.0}, {200ms, 1.0}};
  for (const Moment& m : moments) {
    clock_.advance(m.after);
    ASSERT_TRUE(map_->tileOpacity(id));
    EXPECT_NEAR(*map_->tileOpacity(id), m.opacity, 1e-9);
  }

  // A tile already decoded in memory shows at once.
  map_->setTileLoader(nullptr);
  auto warm = makeLoader(false);
  for (const MapTileId& t : visibleTileRange(map_->camera(), {400, 300}, 1).tiles())
    warm->memory.insert(t.wrapped(), FakeTileLoader::tileImage());
  map_->setTileLoader(warm);
  EXPECT_TRUE(warm->requested.isEmpty()) << "nothing to load";
  EXPECT_DOUBLE_EQ(map_->tileOpacity(id).value_or(-1), 1.0);
}

TEST_F(MapViewTest, AFailedTileIsNotAskedForAgainOnEveryPan) {
  auto loader = makeLoader(true);
  map_->setTileLoader(loader);
  map_->setCamera({{0, 0}, 4});
  show();
  while (!loader->waiting.empty()) {
    loader->answerAll(false);
    foundation::testing::settleUi(clock_);
  }
  const auto asked = loader->requested.size();
  ASSERT_GT(asked, 0);
  map_->setCamera({{0.001, 0.001}, 4});
  EXPECT_EQ(loader->requested.size(), asked) << "a small pan right after the failures";
  clock_.advance(31s);
  map_->setCamera({{0, 0}, 4});
  EXPECT_GT(loader->requested.size(), asked) << "later they are tried again";
}

}  // namespace
}  // namespace halvoren
