// GroupsListScreen: the master list of the groups module: the user's own groups, or the church's group
// directory (directory mode), with the in-list search, the district and metro facets of the filter sheet (one
// GroupsDirectoryQuery narrows both lists), the List/Map toggle and, for those who may manage groups, the
// create action. Rows are painted in the kit's virtualized list, so thousands of groups stay cheap. Pulling
// the body down or F5 refreshes it: the own groups by a pass of their sync, the directory by its first page.
//
// The host decides what opening does. On a narrow window the module screen gives no tab and no card callback:
// an own group goes to onSelect, a card is pushed as "/groups/<id>". Inside the master-detail pane the host
// gives the tab, onTabChanged, onOpenCard, onCompose and the selected ids, and is told the search text:
//
//   GroupsListScreenHost host;
//   host.onSelect = [this](SmallGroupPtr g) { select(g->id); };
//   host.onOpenCard = [this](GroupPublicCardPtr card) { openCard(card); };
//   host.onQueryChanged = [this](const QString& text) { onListQueryChanged(text); };
//   host.tab = GroupsTab::list;
//   host.onTabChanged = [this](GroupsTab tab) { setTab(tab); };
//   auto* master = new GroupsListScreen(container, std::move(host), this);
//   master->setGroups(groups);                // the list controller's value, in its order
//   master->setActive(isActive);              // leaving the tab (true -> false) cancels an open search
//   master->setTab(GroupsTab::map);           // the pane's tab changed
//   master->setSelectedGroupId(42);           // that row is tinted
//
// Directory mode is on when the host asked for it at construction (directoryFirst; fixed for the screen's life)
// or when, without a host tab, the user chose the map tab: the directory then shows on the map, narrowed by the
// search text and the facets (the viewer's own groups in green). The top bar's List/Map row ("groups-tab-toggle")
// shows the effective tab. A guest of the church (showcase catalogue) opens a card on the church's public group
// page instead. Keys: "groups-list-screen", "groups-own-list", "groups-directory-list", "groups-directory-loading",
// "groups-directory-empty", "groups-own-empty", "groups-directory-load-more", "groups-search-partial-hint",
// the top bar's (GroupsTopBar) and the rows' ("group-row-<id>", "group-card-<id>"). UI thread only; the
// container must outlive the screen.
#pragma once

#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/list/groups_facets.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class GuestGroupsMapView;
class ListSearchController;

using GroupPublicCardPtr = std::shared_ptr<const api::GroupPublicCard>;

// What the host gives the screen once; the changing inputs have setters on the screen.
struct GroupsListScreenHost {
  // Opens the user's own group (required).
  std::function<void(SmallGroupPtr)> onSelect;
  // Told the search text after every change of the search (the pane's master).
  std::function<void(const QString&)> onQueryChanged;
  // Starts creating a group; absent: "/groups/create" is pushed.
  std::function<void()> onCompose;
  // The tab the host chooses (the pane always gives one, the module screen none).
  std::optional<GroupsTab> tab;
  std::function<void(GroupsTab)> onTabChanged;
  // Opens a directory card; absent: "/groups/<id>" is pushed with the card.
  std::function<void(GroupPublicCardPtr)> onOpenCard;
  // The screen starts in directory mode (read once).
  bool directoryFirst = false;
};

class GroupsListScreen : public QWidget {
  Q_OBJECT

 public:
  GroupsListScreen(foundation::ProviderContainer& container, GroupsListScreenHost host,
                   QWidget* parent = nullptr);
  ~GroupsListScreen() override;

  void setGroups(QList<SmallGroupPtr> groups);
  // Whether the groups slot is the home shell's current tab.
  void setActive(bool active);
  // The host's tab (none: the screen keeps its own).
  void setTab(std::optional<GroupsTab> tab);
  void setSelectedGroupId(std::optional<qint64> id);
  void setSelectedCardId(std::optional<qint64> id);

  // What the List/Map control does: without a host tab the screen switches itself, else the host is told.
  void selectTab(GroupsTab tab);

  bool isDirectoryMode() const;
  // The directory on the map, while the screen's own map tab shows it.
  GuestGroupsMapView* inlineMap() const;
  GroupsTab effectiveTab() const;
  ListSearchController* search() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace halvoren
