// GroupsModuleScreen: the groups module on a narrow window (and, on a wide one, while the user has no groups
// yet). It chooses from the user's groups what to show: a loading view while they load, the error state when
// they cannot be read, the empty state when there are none, the page of the only group, and otherwise the
// groups list, where a tapped group opens its page over the window.
//
//   auto* module = new GroupsModuleScreen(container, this);
//   module->setActive(isCurrentTab);        // leaving the tab cancels the list's open search
//
// Once the user asks for the list (from the single group's page, or the catalogue from the empty state) the
// list stays. A guest of the church without groups gets the church's groups catalogue at once. The retry of
// the empty and error states (its button, pulling the state down, or F5) reads the membership again and
// refreshes the list. Keys:
// "groups-module", "groups-loading", "groups-module-error", "groups-module-retry", "groups-empty",
// "groups-empty-create", "groups-empty-open-directory", the single group's page ("group-detail") and the list's
// ("groups-list-screen"). UI thread only; the container must outlive the screen.
#pragma once

#include "app/core/teams/panes/team_states_view.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>

#include <exception>
#include <optional>

namespace halvoren {

class GroupDetailBody;
class GroupsListScreen;
class HalvorenTopBar;

class GroupsModuleScreen : public TeamStatesView {
  Q_OBJECT

 public:
  enum class Shown { loading, error, empty, single, list };

  explicit GroupsModuleScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setActive(bool active);

  Shown shown() const { return Shown(shownState()); }
  GroupsListScreen* list() const { return list_; }
  // The list was asked for (from the single page or the empty state).
  bool showsList() const { return showList_; }

  // Reads the membership again, then runs one refresh of the groups list; completes when that pass ends.
  static QCoro::Task<> retry(foundation::ProviderContainer* container);

 private:
  void render();
  void show(Shown shown, QWidget* content);
  // The top bar over `body`; a pullable body refreshes as the retry does.
  QWidget* buildHeaded(QWidget* body, bool pullable);
  QWidget* buildError(std::exception_ptr error);
  QWidget* buildEmpty();
  void showCatalog();
  void updateSubtitle();

  foundation::ConsumerScope scope_;
  foundation::AsyncValue<QList<SmallGroup>> groups_;
  bool showcase_ = false;
  bool canManage_ = false;
  bool showList_ = false;
  bool browseDirectory_ = false;
  bool active_ = true;
  std::optional<qint64> singleId_;
  QPointer<HalvorenTopBar> topBar_;
  GroupsListScreen* list_ = nullptr;
  GroupDetailBody* single_ = nullptr;
};

}  // namespace halvoren
