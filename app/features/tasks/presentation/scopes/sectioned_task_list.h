// SectionedTaskList: every task of one context (a group, a ministry, a person) in one list: the staleness
// banner, an optional note, the open tasks, then a "Done (n)" header that folds the done tasks (folded when
// the list is made, and kept while the list lives). Without any task it shows its empty state under the
// banner, and no note. A task opens by the adaptive push (beside the list in the tasks pane); one created on
// this device and not yet confirmed does not open. Pulling the list down or F5 runs the task pull sync, the
// indicator waiting for it.
//
//   SectionedTaskListConfig config{.emptyIcon = 0xE73C, .emptyTitle = s.tasksPersonEmptyTitle(), …};
//   auto* list = new SectionedTaskList(container, config, this);
//   scope.watch(personTasksProvider(id), [list](const auto& tasks) { list->setTasks(tasks); });
//
// Rows reschedule from their end edge. A value still loading or failed counts as no tasks. UI thread only.
#pragma once

#include "app/features/tasks/presentation/scopes/scope_task_split.h"
#include "app/features/tasks/presentation/task_list_page.h"

#include "foundation/async/task.h"
#include "foundation/reactive/async_value.h"

#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;
class TasksStalenessBanner;

struct SectionedTaskListConfig {
  char32_t emptyIcon = 0;
  QString emptyTitle;
  QString emptySubtitle;
  // The empty state's button, shown only when both are given.
  std::optional<QString> emptyActionLabel;
  std::function<void()> onEmptyAction;
  std::optional<QString> headerNote;
};

class SectionedTaskList : public TaskListPage {
  Q_OBJECT

 public:
  SectionedTaskList(foundation::ProviderContainer& container, SectionedTaskListConfig config,
                    QWidget* parent = nullptr);

  void setTasks(const foundation::AsyncValue<QList<Task>>& tasks);
  // Replaces the empty state's texts and button (the create right may arrive after the list).
  void setConfig(SectionedTaskListConfig config);
  const ScopeTaskSplit& split() const { return split_; }
  bool doneCollapsed() const { return doneCollapsed_; }
  void toggleDone();
  // Runs the task pull sync; completes when it ends.
  QCoro::Task<> refresh();

  inline static const QString doneSectionId = QStringLiteral("done");

 protected:
  void render() override;

 private:
  static QCoro::Task<> openTaskCard(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                    qint64 taskId);

  SectionedTaskListConfig config_;
  ScopeTaskSplit split_;
  bool doneCollapsed_ = true;
  bool built_ = false;
  TasksStalenessBanner* banner_ = nullptr;
  QWidget* note_ = nullptr;
};

}  // namespace halvoren
