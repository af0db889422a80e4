#include "app/features/groups/presentation/map/guest_groups_map_points.h"

#include <algorithm>

namespace halvoren {

std::optional<GeoPoint> groupCardPoint(const api::GroupPublicCard& card) {
  return geoPointOrNull(card.latitude, card.longitude);
}

QList<api::GroupPublicCard> mappableGroups(const QList<api::GroupPublicCard>& cards) {
  QList<api::GroupPublicCard> mappable;
  for (const api::GroupPublicCard& card : cards) {
    if (groupCardPoint(card)) mappable.append(card);
  }
  return mappable;
}

QList<GeoPoint> mapPoints(const QList<api::GroupPublicCard>& cards, std::optional<GeoPoint> viewer) {
  QList<GeoPoint> points;
  for (const api::GroupPublicCard& card : cards) {
    if (const auto point = groupCardPoint(card)) points.append(*point);
  }
  if (viewer) points.append(*viewer);
  return points;
}

std::optional<GroupsMapCameraChoice> groupsMapCamera(const QList<GeoPoint>& points, int topInset) {
  const std::optional<GeoBounds> bounds = GeoBounds::of(points);
  if (!bounds) return std::nullopt;
  if (bounds->isPoint()) return MapCamera{.center = points.first(), .zoom = kGroupsMapPointZoom};
  const int top = kGroupsMapFitPadding + std::max(0, topInset);
  return GroupsMapFit{
      .bounds = *bounds,
      .padding = QMargins(kGroupsMapFitPadding, top, kGroupsMapFitPadding, kGroupsMapFitPadding)};
}

bool groupsMapShouldRefit(const QList<api::GroupPublicCard>& oldCards, std::optional<GeoPoint> oldViewer,
                          const QList<api::GroupPublicCard>& newCards, std::optional<GeoPoint> newViewer) {
  if (!newViewer) return false;
  if (oldViewer && oldViewer->latitude == newViewer->latitude && oldViewer->longitude == newViewer->longitude)
    return false;
  const auto anyMappable = [](const QList<api::GroupPublicCard>& cards) {
    return std::ranges::any_of(cards,
                               [](const api::GroupPublicCard& c) { return groupCardPoint(c).has_value(); });
  };
  return anyMappable(oldCards) && anyMappable(newCards);
}

}  // namespace halvoren
