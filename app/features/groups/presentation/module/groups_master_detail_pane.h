// GroupsMasterDetailPane: the groups module in the home shell's module slot. On a narrow window, and on a wide
// one while the user's groups are loading, failed or empty, it is the module screen alone (narrow: centred, at
// most 880 px wide). Otherwise the groups list is the master on the left and the detail pane beside it shows,
// with a navigator of its own, the selected group's page, an open directory card, the create form, the
// directory on the map (the master's Map tab) or the "Select a group" placeholder. Screens opened with
// adaptivePush from there open inside the detail pane when the groups pane routes know them.
// registerGroupsHomePane puts it in the home shell's pane registry.
//
//   registerGroupsHomePane(*registry);      // start-up, with the other panes
//   pane->select(42);                       // what a tapped own group does in the two-pane layout
//   pane->setTab(GroupsTab::map);           // the master's Map tab: the map on the detail side
//
// At most one of selection, create form, map and card is shown; each change starts a fresh detail navigator.
// The selection is by id: a group that leaves the list (a sync, another workspace) gives the placeholder. The
// master stays collapsed only while a group of the list is shown: otherwise it is expanded right after the
// change and the home shell is told. A group open in the detail follows the window across the two-pane width
// (PaneWidthHandover): narrowing puts it on its own page, widening takes that page back into the detail.
// UI thread only.
#pragma once

#include "app/core/teams/panes/team_master_detail_pane.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/list/groups_facets.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class GroupDetailBody;
class GroupsMapDetail;
class GroupsListScreen;
class GroupsModuleScreen;

class GroupsMasterDetailPane : public TeamMasterDetailPane, public HomePane {
  Q_OBJECT

 public:
  explicit GroupsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~GroupsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;

  void select(qint64 groupId);
  void compose();
  void openCard(std::shared_ptr<const api::GroupPublicCard> card);
  // The master's List/Map choice: the map shows the directory on the detail side.
  void setTab(GroupsTab tab);
  void onListQueryChanged(const QString& text);
  void clear() override;

  std::optional<qint64> selectedGroupId() const { return selected_; }
  // The selected group when it is in the current list.
  std::optional<qint64> matchedGroupId() const;
  bool composing() const { return composing_; }
  bool showsMap() const { return map_; }
  const QString& lastQuery() const { return lastQuery_; }
  GroupsModuleScreen* moduleScreen() const { return module_; }
  GroupsListScreen* master() const { return master_; }

 protected:
  bool showsListedItem() const override { return matchedGroup() != nullptr; }
  std::optional<PaneItemPage> openItemPage() const override;
  bool adoptPage(const foundation::RouteState& page) override;

 private:
  void onGroups(const foundation::AsyncValue<QList<SmallGroup>>& value);
  void rebuildDetail();
  QWidget* buildRoot(const QString& key);
  QString paneKey() const;
  SmallGroupPtr matchedGroup() const;

  QList<SmallGroup> groups_;
  std::optional<qint64> selected_;
  bool composing_ = false;
  bool map_ = false;
  std::shared_ptr<const api::GroupPublicCard> card_;
  QString lastQuery_;

  GroupsModuleScreen* module_ = nullptr;
  GroupsListScreen* master_ = nullptr;
  GroupDetailBody* body_ = nullptr;
  QPointer<GroupsMapDetail> mapDetail_;
};

void registerGroupsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
