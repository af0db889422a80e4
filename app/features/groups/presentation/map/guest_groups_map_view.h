// GuestGroupsMapView: public group cards on the map (the guest groups screen, the members' directory map).
// One pin per card with a usable position ("guest-groups-map-pin-<id>"), clustered when they come close; a
// pin opens the group's sheet whose "Details" runs onOpen. Without any such card the view shows only
// "No groups have a location to show on the map yet" ("guest-groups-map-empty"). The viewer's position,
// when given, is a dot above the pins.
//
//   auto* map = new GuestGroupsMapView(container, cards, [this](const api::GroupPublicCard& c) { open(c); },
//                                      /*isMine=*/{}, /*viewer=*/std::nullopt, topInset, this);
//   map->setGroups(newCards);         // new pins; the camera stays where it is
//   map->setViewer(GeoPoint{55.7, 37.6});   // a new position refits (after this frame) when groups are shown
//
// The first camera: one place (or one card) at zoom 14, else a fit with 48 px padding (48 + topInset at the
// top) up to zoom 16. The attribution "OpenStreetMap contributors" opens the licence page setting. Key
// "guest-groups-map" (the map). UI thread only; the container must outlive the view.
#pragma once

#include "app/core/ui/map/geo_point.h"

#include "foundation/di/provider_container.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class MapView;

class GuestGroupsMapView : public QWidget {
  Q_OBJECT

 public:
  using OpenGroup = std::function<void(const api::GroupPublicCard&)>;
  // Whether a card is one of the viewer's own groups (green pins); empty: none is.
  using IsMine = std::function<bool(const api::GroupPublicCard&)>;

  GuestGroupsMapView(foundation::ProviderContainer& container, QList<api::GroupPublicCard> groups,
                     OpenGroup onOpen, IsMine isMine, std::optional<GeoPoint> viewer, int topInset,
                     QWidget* parent = nullptr);
  ~GuestGroupsMapView() override;

  void setGroups(QList<api::GroupPublicCard> groups);
  void setViewer(std::optional<GeoPoint> viewer);
  // Both at once, as one update (the refit compares with the inputs before it).
  void setInputs(QList<api::GroupPublicCard> groups, std::optional<GeoPoint> viewer);

  const QList<api::GroupPublicCard>& groups() const;
  std::optional<GeoPoint> viewer() const;
  // Null while the view shows its empty text.
  MapView* map() const;
  // Opens the sheet of a card as its pin does.
  void openSheet(const api::GroupPublicCard& card);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace halvoren
