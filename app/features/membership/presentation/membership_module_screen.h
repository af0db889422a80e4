// MembershipModuleScreen: the membership module of the home shell, where leaders review the active
// workspace's members: a filter tab (all, members, guests), a search by name, each member with the badge of
// their status and their additional roles, and the row actions "Make a member" and "Edit" (roles) for those
// allowed. The rows are painted in the kit's virtualized list (MemberListRows): only the rows in view are
// measured and drawn, and a change of the list updates the rows without moving the list.
//
// Reaching the actions: a drag toward a row's leading edge opens it (ListSwipe; opening one row closes any
// other) and a click on an action runs it; a right click (at the pointer), or the context-menu key, Shift+F10
// or Enter on the focus row (under it; the kit's row keyboard moves it), shows the same actions in the kit's
// action menu ("member-row-menu", its rows "<action key>-menu"). Escape closes an open row.
//
//   registry.add(HomePaneKey::ofModule(ModuleId::membership),
//                [](ProviderContainer& c, HomePaneHost&) { return new MembershipModuleScreen(c); });
//
// A refused action shows one error toast ("membership-action-failed"); a success shows nothing, the row
// changes with the synchronisation the action starts. Pulling the list of members down or F5 runs the list's
// refresh, the indicator waiting for its pass. Keys: "members-list" (its rows "member-row-<id>", their
// actions "member-action-accept-<id>" and "member-action-edit-<id>"), "members-loading", "members-error",
// "members-retry", "members-empty", "members-search", "members-filter". UI thread only; the container must
// outlive the screen.
#pragma once

#include "app/core/ui/inputs/list_search_controller.h"
#include "app/features/membership/application/members_list_controller.h"
#include "app/features/membership/domain/membership_exception.h"
#include "app/features/membership/domain/membership_status.h"
#include "app/features/membership/presentation/member_list_rows.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QStackedWidget;

namespace halvoren {

class HalvorenSegmentedBar;
class HalvorenTopBar;
class KitLabel;
class ListKeyFocus;
class ListSwipe;
struct ActionMenuAnchor;
class MembershipStrings;
class PullToRefresh;
class VirtualListView;

// The toast text of a refused action: the reason's own text, else the server's message, else `fallback`.
QString membershipFailureText(const MembershipStrings& strings, const MembershipException& failure,
                              const QString& fallback);

struct MemberRowAction {
  QString key;
  QString label;
  std::function<void()> run;
};

class MembershipModuleScreen : public QWidget {
  Q_OBJECT

 public:
  explicit MembershipModuleScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~MembershipModuleScreen() override;

  VirtualListView* listView() const { return listView_; }
  MemberListRows* memberRows() const { return rows_; }
  ListSwipe* swipe() const { return swipe_; }
  // The actions a member's row offers now, in order (none without the permissions).
  QList<MemberRowAction> actionsFor(const api::WorkspaceMemberResponse& member);
  // Opens the action menu of a row under it, as its keyboard does; nothing for a row without actions.
  void showActionMenu(const QString& rowKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildControls();
  void buildStatePages();
  void buildList();
  void watchSources();
  void render();
  void updateActions();
  void onRowClicked(const QString& key, const QString& part);
  void showActionMenu(const QString& rowKey, const ActionMenuAnchor& at);
  void editRoles(const api::WorkspaceMemberResponse& member);
  void accept(const api::WorkspaceMemberResponse& member);

  foundation::ConsumerScope scope_;
  foundation::AsyncValue<MembersListState> list_;
  bool canEdit_ = false;
  bool canAccept_ = false;
  ListSearchController search_;
  HalvorenTopBar* topBar_;
  HalvorenSegmentedBar* filterBar_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* empty_ = nullptr;
  KitLabel* emptyTitle_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  VirtualListView* listView_ = nullptr;
  ListKeyFocus* keys_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
  MemberListRows* rows_ = nullptr;
  ListSwipe* swipe_ = nullptr;
};

}  // namespace halvoren
