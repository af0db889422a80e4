// MyTasksView: the Mine view of the tasks hub: the user's open tasks by role, chosen with a chip bar (Doing,
// Assigned, Helping, Watching) whose chips count what needs the user. Rows of the Watching tab have no
// actions; the other tabs' rows reschedule from their end edge. The chosen tab lives as long as the view.
//
//   auto* mine = new MyTasksView(container, this);
//   mine->selectTab(MyTasksTab::delegated);
//
// UI thread only.
#pragma once

#include "app/features/tasks/domain/my_tasks_counts.h"
#include "app/features/tasks/presentation/task_list_page.h"

#include <array>

namespace halvoren {

class HalvorenSegmentedBar;

class MyTasksView : public TaskListPage {
  Q_OBJECT

 public:
  explicit MyTasksView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void selectTab(MyTasksTab tab);
  MyTasksTab tab() const { return tab_; }
  HalvorenSegmentedBar* chipBar() const { return chips_; }

 protected:
  void render() override;

 private:
  void renderChips();

  MyTasksTab tab_ = MyTasksTab::doing;
  MyTasksCounts counts_;
  std::array<QList<Task>, 4> lists_;
  HalvorenSegmentedBar* chips_ = nullptr;
};

}  // namespace halvoren
