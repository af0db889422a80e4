#include "app/core/ui/map/geo_point.h"
#include "app/core/ui/map/map_camera_fit.h"
#include "app/core/ui/map/marker_clustering.h"
#include "app/core/ui/map/web_mercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace halvoren {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// --- coordinates that may go on a map -------------------------------------------------------------------

struct GeoCase {
  const char* name;
  std::optional<double> latitude;
  std::optional<double> longitude;
  bool mappable;
};

TEST(GeoPointOrNull, KeepsOnlyFiniteCoordinatesWithinTheirRanges) {
  const GeoCase cases[] = {
      {"a corner of the ranges", 90, -180, true},
      {"the opposite corner", -90, 180, true},
      {"an ordinary place", 55.751244, 37.618423, true},
      {"latitude just past the pole", 90.5, 0, false},
      {"latitude 91", 91, 10, false},
      {"longitude 181", 10, 181, false},
      {"longitude just past -180", 0, -180.0001, false},
      {"latitude not a number", kNaN, 37, false},
      {"longitude not a number", 55, kNaN, false},
      {"infinite latitude", kInf, 0, false},
      {"infinite longitude", 0, -kInf, false},
      {"no latitude", std::nullopt, 37, false},
      {"no longitude", 55, std::nullopt, false},
  };
  for (const GeoCase& c : cases) {
    const auto point = geoPointOrNull(c.latitude, c.longitude);
    EXPECT_EQ(point.has_value(), c.mappable) << c.name;
    if (point && c.mappable) {
      EXPECT_EQ(point->latitude, *c.latitude) << c.name;
      EXPECT_EQ(point->longitude, *c.longitude) << c.name;
    }
  }
}

TEST(GeoBounds, IsTheBoxAroundThePointsAndAPointWhenTheyAllCoincide) {
  EXPECT_FALSE(GeoBounds::of({}).has_value());

  const auto box = GeoBounds::of({{55.7, 37.5}, {55.9, 37.4}, {55.8, 37.8}});
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, (GeoBounds{55.9, 55.7, 37.8, 37.4}));
  EXPECT_FALSE(box->isPoint());

  const auto same = GeoBounds::of({{55.75, 37.62}, {55.75, 37.62}});
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->isPoint());
  EXPECT_EQ(same->center(), (GeoPoint{55.75, 37.62}));
  EXPECT_FALSE(GeoBounds::of({{55.75, 37.62}, {55.75, 37.63}})->isPoint()) << "only the longitude differs";
}

// --- Web Mercator ---------------------------------------------------------------------------------------

struct TileCase {
  const char* name;
  GeoPoint point;
  int z;
  MapTileId tile;
};

TEST(WebMercator, FindsTheTileThatHoldsAPoint) {
  const TileCase cases[] = {
      {"Moscow, zoom 10", {55.751244, 37.618423}, 10, {10, 619, 320}},
      {"Moscow, zoom 16", {55.751244, 37.618423}, 16, {16, 39616, 20488}},
      {"London, zoom 14", {51.5074, -0.1278}, 14, {14, 8186, 5448}},
      {"Sydney, zoom 12 (south and east)", {-33.8688, 151.2093}, 12, {12, 3768, 2457}},
      {"the origin of the world at zoom 1", {0, 0}, 1, {1, 1, 1}},
      {"the whole world is one tile at zoom 0", {-60, -170}, 0, {0, 0, 0}},
      {"the north pole is drawn at the top edge", {90, 0}, 3, {3, 4, 0}},
      {"the south pole at the bottom edge", {-90, 0}, 3, {3, 4, 7}},
      {"longitude 180 stays in the last column", {0, 180}, 2, {2, 3, 2}},
      {"longitude -180 is the first column", {0, -180}, 2, {2, 0, 2}},
  };
  for (const TileCase& c : cases) EXPECT_EQ(tileOf(c.point, c.z), c.tile) << c.name;
}

TEST(WebMercator, WorldPixelsGoBackToTheSamePointAtAnyZoom) {
  const GeoPoint points[] = {
      {55.751244, 37.618423}, {-33.8688, 151.2093}, {0, 0}, {85, -179.9}, {-84.9, 0.001}};
  for (double zoom : {0.0, 3.0, 7.25, 14.0, 18.0, 19.5}) {
    for (const GeoPoint& p : points) {
      const GeoPoint back = geoPointOfWorldPixel(worldPixelOf(p, zoom), zoom);
      EXPECT_NEAR(back.latitude, p.latitude, 1e-9) << zoom;
      EXPECT_NEAR(back.longitude, p.longitude, 1e-9) << zoom;
    }
  }
  // One zoom level doubles every distance.
  const QPointF a = worldPixelOf({55.75, 37.61}, 11);
  const QPointF b = worldPixelOf({55.75, 37.61}, 12);
  EXPECT_NEAR(b.x(), 2 * a.x(), 1e-6);
  EXPECT_NEAR(b.y(), 2 * a.y(), 1e-6);
  // A tile's origin is its north-west corner.
  const GeoPoint corner = tileOrigin({10, 619, 320});
  EXPECT_EQ(tileOf({corner.latitude - 1e-9, corner.longitude + 1e-9}, 10), (MapTileId{10, 619, 320}));
  EXPECT_EQ(tileOf({corner.latitude + 1e-9, corner.longitude - 1e-9}, 10), (MapTileId{10, 618, 319}));
}

struct RangeCase {
  const char* name;
  MapCamera camera;
  QSize viewport;
  int ring;
  MapTileRange range;
};

TEST(WebMercator, TheVisibleTilesAreThoseTheViewTouchesPlusTheRing) {
  const RangeCase cases[] = {
      {"the whole zoom-1 world fills a 512 px view", {{0, 0}, 1}, {512, 512}, 0, {1, 0, 1, 0, 1}},
      {"a ring adds a tile on every side", {{0, 0}, 3}, {512, 512}, 1, {3, 2, 5, 2, 5}},
      {"rows stop at the top of the world, columns do not", {{85, 0}, 3}, {512, 512}, 1, {3, 2, 5, 0, 2}},
      {"a ring around the whole world does not repeat columns", {{0, 0}, 1}, {512, 512}, 1, {1, -1, 0, 0, 1}},
      {"a view edge on a tile border does not touch the next tile",
       {{0, 0}, 2},
       {512, 512},
       0,
       {2, 1, 2, 1, 2}},
      {"a small view in the middle of zoom 2", {{0, 0}, 2}, {256, 256}, 0, {2, 1, 2, 1, 2}},
      {"a fractional zoom draws the nearest level, scaled", {{0, 0}, 1.6}, {256, 256}, 0, {2, 1, 2, 1, 2}},
      {"zoom 1.4 still draws level 1", {{0, 0}, 1.4}, {256, 256}, 0, {1, 0, 1, 0, 1}},
      {"a view wider than the world asks for each column once",
       {{0, 0}, 3},
       {4000, 256},
       0,
       {3, -4, 3, 3, 4}},
      {"deeper than level 19 the zoom-19 tiles are scaled",
       {{0, 0}, 20.4},
       {256, 256},
       0,
       {19, 262143, 262144, 262143, 262144}},
      {"an empty view has no tiles", {{0, 0}, 5}, {0, 0}, 1, {5, 0, -1, 0, -1}},
  };
  for (const RangeCase& c : cases) {
    const MapTileRange range = visibleTileRange(c.camera, c.viewport, c.ring);
    EXPECT_EQ(range, c.range) << c.name << ": got z" << range.z << " x " << range.minX << ".." << range.maxX
                              << " y " << range.minY << ".." << range.maxY;
  }
  EXPECT_EQ((MapTileRange{3, -4, 3, 3, 4}).count(), 16);
  EXPECT_EQ((MapTileId{3, -1, 2}).wrapped(), (MapTileId{3, 7, 2}));
  EXPECT_EQ((MapTileId{3, 9, 2}).wrapped(), (MapTileId{3, 1, 2}));
}

TEST(WebMercator, TheCameraCentreIsTheViewsCentreAndScreenPointsGoBack) {
  const MapCamera camera{{55.75, 37.62}, 12.3};
  const QSize view(800, 600);
  const QPointF middle = screenPointOf(camera, view, camera.center);
  EXPECT_NEAR(middle.x(), 400, 1e-6);
  EXPECT_NEAR(middle.y(), 300, 1e-6);
  const GeoPoint at = geoPointAtScreen(camera, view, {123, 456});
  const QPointF back = screenPointOf(camera, view, at);
  EXPECT_NEAR(back.x(), 123, 1e-6);
  EXPECT_NEAR(back.y(), 456, 1e-6);
  EXPECT_GT(at.latitude, camera.center.latitude - 1) << "below the middle is south";
  EXPECT_LT(at.latitude, camera.center.latitude);
  EXPECT_LT(at.longitude, camera.center.longitude) << "left of the middle is west";
}

// --- fitting the camera ---------------------------------------------------------------------------------

struct FitCase {
  const char* name;
  GeoBounds bounds;
  QSize viewport;
  QMargins padding;
  double minZoom;
  double maxZoom;
  double zoom;  // expected
};

TEST(FitCamera, ChoosesTheLargestZoomAtWhichTheBoxFitsInsideThePadding) {
  // Longitudes -90 .. 90 on the equator are 128 px wide at zoom 0 and have no height.
  const GeoBounds equator{0, 0, 90, -90};
  const FitCase cases[] = {
      {"no padding: 512 px of room for 128 px", equator, {512, 512}, {}, 0, 18, 2.0},
      {"padding narrows the room, the zoom is not rounded",
       equator,
       {512, 512},
       {48, 48, 48, 48},
       0,
       18,
       std::log2(416.0 / 128.0)},
      {"top and bottom padding do not matter to a flat box",
       equator,
       {512, 300},
       {0, 148, 0, 48},
       0,
       18,
       2.0},
      {"the ceiling caps a small box",
       {55.7561, 55.7560, 37.6201, 37.6200},
       {800, 600},
       {48, 48, 48, 48},
       0,
       16,
       16.0},
      {"a single point fits at the ceiling",
       {55.75, 55.75, 37.62, 37.62},
       {800, 600},
       {48, 48, 48, 48},
       0,
       16,
       16.0},
      {"a box too large for the floor gets the floor", {80, -80, 179, -179}, {200, 200}, {}, 3, 18, 3.0},
      {"a view smaller than its padding gets the floor", equator, {80, 80}, {48, 48, 48, 48}, 3, 16, 3.0},
  };
  for (const FitCase& c : cases) {
    const MapCamera camera = fitCamera(c.bounds, c.viewport, c.padding, c.minZoom, c.maxZoom);
    EXPECT_NEAR(camera.zoom, c.zoom, 1e-9) << c.name;
  }
}

TEST(FitCamera, PutsTheBoxInsideThePaddedAreaTouchingItsLimitingSides) {
  const GeoBounds box{55.80, 55.70, 37.70, 37.50};
  const QSize view(800, 600);
  struct Case {
    const char* name;
    QMargins padding;
  };
  const Case cases[] = {
      {"even padding", {48, 48, 48, 48}},
      {"a top inset on top of the padding", {48, 48 + 120, 48, 48}},
      {"lopsided padding", {10, 200, 150, 20}},
  };
  for (const Case& c : cases) {
    const MapCamera camera = fitCamera(box, view, c.padding, 0, 18);
    const QPointF nw = screenPointOf(camera, view, {box.north, box.west});
    const QPointF se = screenPointOf(camera, view, {box.south, box.east});
    const QRectF room(QPointF(c.padding.left(), c.padding.top()),
                      QPointF(view.width() - c.padding.right(), view.height() - c.padding.bottom()));
    EXPECT_GE(nw.x(), room.left() - 1e-6) << c.name;
    EXPECT_GE(nw.y(), room.top() - 1e-6) << c.name;
    EXPECT_LE(se.x(), room.right() + 1e-6) << c.name;
    EXPECT_LE(se.y(), room.bottom() + 1e-6) << c.name;
    // Centred in the room, and one pair of sides is reached: a larger zoom would not fit.
    EXPECT_NEAR((nw.x() + se.x()) / 2, room.center().x(), 1e-6) << c.name;
    EXPECT_NEAR((nw.y() + se.y()) / 2, room.center().y(), 1e-6) << c.name;
    const bool widthLimited = std::abs((se.x() - nw.x()) - room.width()) < 1e-6;
    const bool heightLimited = std::abs((se.y() - nw.y()) - room.height()) < 1e-6;
    EXPECT_TRUE(widthLimited || heightLimited) << c.name;
  }
}

// --- clustering -----------------------------------------------------------------------------------------

struct ClusterCase {
  const char* name;
  QList<QPointF> points;
  double radius;
  QList<QList<int>> clusters;  // members of each, in order
};

TEST(ClusterMarkers, MergesMarkersCloserThanTheRadiusLinkByLink) {
  const ClusterCase cases[] = {
      {"44 px apart merge", {{100, 100}, {144, 100}}, 45, {{0, 1}}},
      {"46 px apart stay apart", {{100, 100}, {146, 100}}, 45, {{0}, {1}}},
      {"exactly the radius apart stay apart", {{100, 100}, {145, 100}}, 45, {{0}, {1}}},
      {"a diagonal of 43.8 px merges across grid cells", {{44, 44}, {75, 75}}, 45, {{0, 1}}},
      {"a chain 44 px a link is one cluster", {{0, 0}, {44, 0}, {88, 0}, {132, 0}}, 45, {{0, 1, 2, 3}}},
      {"two pairs far apart", {{0, 0}, {500, 500}, {30, 0}, {520, 500}}, 45, {{0, 2}, {1, 3}}},
      {"clusters come in the order of their first member", {{900, 0}, {0, 0}, {10, 0}}, 45, {{0}, {1, 2}}},
      {"points on top of each other", {{5, 5}, {5, 5}, {5, 5}}, 45, {{0, 1, 2}}},
      {"negative screen positions", {{-100, -100}, {-70, -100}}, 45, {{0, 1}}},
      {"radius 0 clusters nothing", {{5, 5}, {5, 5}}, 0, {{0}, {1}}},
      {"no points", {}, 45, {}},
  };
  for (const ClusterCase& c : cases) {
    const QList<MarkerCluster> found = clusterMarkers(c.points, c.radius);
    QList<QList<int>> members;
    for (const MarkerCluster& cluster : found) members.append(cluster.members);
    EXPECT_EQ(members, c.clusters) << c.name;
  }
}

TEST(ClusterMarkers, ACentreIsTheMeanOfItsMembers) {
  const QList<MarkerCluster> found = clusterMarkers({{0, 0}, {40, 0}, {20, 30}, {400, 400}});
  ASSERT_EQ(found.size(), 2);
  EXPECT_EQ(found[0].members.size(), 3);
  EXPECT_NEAR(found[0].center.x(), 20, 1e-9);
  EXPECT_NEAR(found[0].center.y(), 10, 1e-9);
  EXPECT_EQ(found[1].center, QPointF(400, 400));
}

TEST(FanOutOffsets, SpreadsMarkersSoThatNoTwoOverlap) {
  for (int count : {2, 3, 5, 12, 40}) {
    const QList<QPointF> offsets = fanOutOffsets(count, 40);
    ASSERT_EQ(offsets.size(), count);
    for (int i = 0; i < count; ++i) {
      for (int j = i + 1; j < count; ++j) {
        const QPointF d = offsets[i] - offsets[j];
        EXPECT_GE(std::hypot(d.x(), d.y()), 40.0) << count << " markers, " << i << " and " << j;
      }
    }
  }
  EXPECT_EQ(fanOutOffsets(1, 40), (QList<QPointF>{{0, 0}}));
}

}  // namespace
}  // namespace halvoren
