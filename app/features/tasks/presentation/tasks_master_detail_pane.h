// TasksMasterDetailPane: the tasks module in the home shell's module tab. On a narrow window it is the tasks
// hub alone (a tapped row opens the task over the window); in the two-pane layout the hub is the list on the
// left and the detail pane beside it has a navigator of its own, whose root is the selected task's card, the
// editor of a new task, or the "Select a task" placeholder with "New task". Screens opened with adaptivePush
// from the hub or from the detail open inside the detail pane when the task pane routes know them.
// registerTasksHomePane puts it in the home shell's pane registry.
//
//   registerTasksHomePane(*registry);       // start-up, with the other panes
//   pane->select(42);                       // what a tapped row does in the two-pane layout
//
// Selecting, composing and clearing start a fresh detail navigator, so pages pushed over the old root go.
// Only clearing expands a collapsed list; each change of the collapsed flag is reported to the home shell.
// An open task follows the window across the two-pane width (PaneWidthHandover): narrowing puts it on its own
// page, as a narrow window's row opens it, widening takes that page back into the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class PaneWidthHandover;
struct PaneItemPage;

class TasksHubScreen;

class TasksMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit TasksMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~TasksMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    onCollapsedChanged_ = std::move(onCollapsedChanged);
  }

  void select(qint64 taskId);
  void compose();
  void clear();
  void toggleCollapsed();

  TasksHubScreen* hub() const { return hub_; }
  std::optional<qint64> selectedTaskId() const { return selected_; }
  bool composing() const { return composing_; }
  bool collapsed() const { return collapsed_; }
  bool hasDetail() const { return selected_.has_value() || composing_; }
  PaneNavigatorController* paneNavigator() const { return frame_.pane(); }
  // The detail's navigator host; its root is the card, the editor or the placeholder.
  PaneNavigatorHost* detailHost() const { return frame_.host(); }
  AdaptiveTwoPane* panes() const { return frame_.panes(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLayout();
  // Starts a fresh detail navigator on `root`, or on the root the state asks for.
  void rebuildDetail(QWidget* root = nullptr);
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);

  foundation::ProviderContainer* container_;
  std::optional<qint64> selected_;
  bool composing_ = false;
  bool collapsed_ = false;
  bool active_ = true;
  std::optional<bool> twoPane_;
  std::function<void(bool)> onCollapsedChanged_;

  TasksHubScreen* hub_ = nullptr;
  OwnedMasterDetailFrame frame_;
  PaneWidthHandover* handover_ = nullptr;
};

void registerTasksHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
