// TasksMasterDetailPane: the tasks module in the home shell's module tab: the tasks hub, starting on Day; in
// the two-pane layout the hub is the list beside a detail pane that says "Select a task".
// registerTasksHomePane puts it in the home shell's pane registry.
//
//   registerTasksHomePane(*registry);       // start-up, with the other panes
//
// The shell tells the pane whether its tab is selected (HomePane::applyInputs); leaving the tab closes the
// hub's search. A tapped row opens the task on the app's navigator. UI thread only.
#pragma once

#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AdaptiveTwoPane;
class TasksHubScreen;

class TasksMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit TasksMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void applyInputs(const HomePaneInputs& inputs) override;
  TasksHubScreen* hub() const { return hub_; }

 private:
  TasksHubScreen* hub_ = nullptr;
  AdaptiveTwoPane* panes_ = nullptr;
};

void registerTasksHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
