#include "app/features/groups/presentation/map/guest_groups_map_points.h"

#include <gtest/gtest.h>

#include <limits>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

api::GroupPublicCard at(qint64 id, std::optional<double> lat, std::optional<double> lng) {
  api::GroupPublicCard c;
  c.id = id;
  c.name = u"Group "_s + QString::number(id);
  c.latitude = lat;
  c.longitude = lng;
  return c;
}

QList<qint64> idsOf(const QList<api::GroupPublicCard>& cards) {
  QList<qint64> ids;
  for (const auto& c : cards) ids.append(c.id);
  return ids;
}

TEST(GroupsMapPoints, OnlyCardsWithAUsablePositionAreMappableInTheirOrder) {
  const struct {
    const char* name;
    std::optional<double> lat;
    std::optional<double> lng;
    bool mappable;
  } cases[] = {
      {"the corner (90, -180)", 90.0, -180.0, true},
      {"the other corner (-90, 180)", -90.0, 180.0, true},
      {"zero", 0.0, 0.0, true},
      {"latitude 90.5", 90.5, 37.6, false},
      {"latitude 91", 91.0, 37.6, false},
      {"longitude 181", 55.7, 181.0, false},
      {"NaN latitude", kNaN, 37.6, false},
      {"infinite longitude", 55.7, kInf, false},
      {"only a longitude", std::nullopt, 37.6, false},
      {"only a latitude", 55.7, std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mappableGroups({at(1, c.lat, c.lng)}).size(), c.mappable ? 1 : 0) << c.name;
  }
  const QList<api::GroupPublicCard> mixed{at(3, 55.7, 37.6), at(1, 91.0, 0.0), at(2, -10.0, 20.0),
                                          at(4, std::nullopt, 1.0)};
  EXPECT_EQ(idsOf(mappableGroups(mixed)), (QList<qint64>{3, 2}));
  EXPECT_EQ(mapPoints(mixed, GeoPoint{1, 2}), (QList<GeoPoint>{{55.7, 37.6}, {-10.0, 20.0}, {1, 2}}))
      << "the viewer's position comes last";
}

TEST(GroupsMapPoints, OnePlaceIsCentredAtZoom14AndSeveralAreFitted) {
  const QMargins padding(48, 48, 48, 48);
  const struct {
    const char* name;
    QList<GeoPoint> points;
    int topInset;
    std::optional<GroupsMapCameraChoice> expected;
  } cases[] = {
      {"no points", {}, 0, std::nullopt},
      {"one group", {{55.75, 37.62}}, 0, MapCamera{{55.75, 37.62}, 14}},
      {"two groups at one address", {{55.75, 37.62}, {55.75, 37.62}}, 30, MapCamera{{55.75, 37.62}, 14}},
      {"two places",
       {{55.70, 37.50}, {55.80, 37.70}},
       0,
       GroupsMapFit{{.north = 55.80, .south = 55.70, .east = 37.70, .west = 37.50}, padding, 16}},
      {"the top inset adds to the top padding",
       {{55.70, 37.50}, {55.80, 37.70}, {55.75, 37.60}},
       56,
       GroupsMapFit{
           {.north = 55.80, .south = 55.70, .east = 37.70, .west = 37.50}, QMargins(48, 104, 48, 48), 16}},
      {"same latitude, other longitude",
       {{55.70, 37.50}, {55.70, 37.70}},
       0,
       GroupsMapFit{{.north = 55.70, .south = 55.70, .east = 37.70, .west = 37.50}, padding, 16}},
  };
  for (const auto& c : cases) EXPECT_EQ(groupsMapCamera(c.points, c.topInset), c.expected) << c.name;
}

TEST(GroupsMapPoints, OnlyANewViewerPositionOverShownGroupsRefits) {
  const QList<api::GroupPublicCard> shown{at(1, 55.7, 37.6), at(2, 55.8, 37.5)};
  const QList<api::GroupPublicCard> unmappable{at(3, std::nullopt, 37.6), at(4, 95.0, 37.6)};
  const GeoPoint here{55.75, 37.61};
  const GeoPoint there{55.76, 37.61};
  const struct {
    const char* name;
    QList<api::GroupPublicCard> oldCards;
    std::optional<GeoPoint> oldViewer;
    QList<api::GroupPublicCard> newCards;
    std::optional<GeoPoint> newViewer;
    bool refits;
  } cases[] = {
      {"a first position over shown groups", shown, std::nullopt, shown, here, true},
      {"a moved position", shown, here, shown, there, true},
      {"new groups with a new position", shown, here, {at(5, 50.0, 30.0)}, there, true},
      {"the same position again", shown, here, shown, here, false},
      {"the position went away", shown, here, shown, std::nullopt, false},
      {"new groups alone", shown, here, {at(5, 50.0, 30.0)}, here, false},
      {"the old view had no mappable group", unmappable, std::nullopt, shown, here, false},
      {"the new view has no mappable group", shown, std::nullopt, unmappable, here, false},
      {"no groups at all", {}, std::nullopt, {}, here, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(groupsMapShouldRefit(c.oldCards, c.oldViewer, c.newCards, c.newViewer), c.refits) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
