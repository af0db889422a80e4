// GroupsMapDetail: the groups directory on the map, on the detail side of the groups pane while its map tab is
// chosen. It shows the directory controller's cards narrowed by the master's search text, the viewer's own
// groups in green; a card opens the church's public page for a guest, else "/groups/<id>" in the pane.
//
//   auto* map = new GroupsMapDetail(container, lastQuery, detail);   // "groups-pane-map"
//
// Keys: "groups-pane-map-loading", "groups-pane-map-error" (+ "-retry"), the map view's own. UI thread only;
// the container must outlive it.
#pragma once

#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/directory/groups_directory_query.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedLayout;

namespace halvoren {

class GroupsErrorBody;
class GuestGroupsMapView;

class GroupsMapDetail : public QWidget {
  Q_OBJECT

 public:
  GroupsMapDetail(foundation::ProviderContainer& container, QString query, QWidget* parent = nullptr);

  // The master's search text: the map keeps its camera and shows what the text leaves.
  void setQuery(const QString& query);

  // Null until the directory has loaded.
  GuestGroupsMapView* map() const { return map_; }

 private:
  void render();
  void open(const api::GroupPublicCard& card);

  foundation::ConsumerScope scope_;
  QString query_;
  std::optional<foundation::AsyncValue<GroupsDirectoryData>> directory_;
  GroupsDirectoryQueryState directoryQuery_;
  std::optional<GroupsCatalogSource> catalog_;
  QStackedLayout* pages_ = nullptr;
  QWidget* loading_ = nullptr;
  GroupsErrorBody* error_ = nullptr;
  GuestGroupsMapView* map_ = nullptr;
};

}  // namespace halvoren
