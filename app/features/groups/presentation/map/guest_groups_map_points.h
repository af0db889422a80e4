// What the groups map shows and where its camera goes, apart from any widget.
//
//   mappableGroups(cards);                          // the cards with a usable position, in order
//   mapPoints(cards, viewer);                       // their positions, then the viewer's
//   groupsMapCamera(mapPoints(cards, viewer), 56);  // one place: centre at zoom 14; else a fit (padding 48,
//                                                   // 48 + the top inset at the top, at most zoom 16)
//   groupsMapShouldRefit(oldCards, oldViewer, newCards, newViewer);   // a new viewer position refits
//
// A usable position is geoPointOrNull's: both values present, finite, |lat| <= 90, |lng| <= 180. Pure; any
// thread.
#pragma once

#include "app/core/ui/map/geo_point.h"
#include "app/core/ui/map/web_mercator.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QMargins>

#include <optional>
#include <variant>

namespace halvoren {

// Where the map starts before its first fit.
inline constexpr GeoPoint kGroupsMapNominalCenter{55.751244, 37.618423};
inline constexpr double kGroupsMapNominalZoom = 4;
inline constexpr double kGroupsMapPointZoom = 14;
inline constexpr double kGroupsMapFitMaxZoom = 16;
inline constexpr int kGroupsMapFitPadding = 48;

std::optional<GeoPoint> groupCardPoint(const api::GroupPublicCard& card);
QList<api::GroupPublicCard> mappableGroups(const QList<api::GroupPublicCard>& cards);
QList<GeoPoint> mapPoints(const QList<api::GroupPublicCard>& cards, std::optional<GeoPoint> viewer);

// The camera fit of a set of points that are not all one place.
struct GroupsMapFit {
  GeoBounds bounds;
  QMargins padding;
  double maxZoom = kGroupsMapFitMaxZoom;

  bool operator==(const GroupsMapFit&) const = default;
};

using GroupsMapCameraChoice = std::variant<MapCamera, GroupsMapFit>;

// None without points.
std::optional<GroupsMapCameraChoice> groupsMapCamera(const QList<GeoPoint>& points, int topInset);

bool groupsMapShouldRefit(const QList<api::GroupPublicCard>& oldCards, std::optional<GeoPoint> oldViewer,
                          const QList<api::GroupPublicCard>& newCards, std::optional<GeoPoint> newViewer);

}  // namespace halvoren
