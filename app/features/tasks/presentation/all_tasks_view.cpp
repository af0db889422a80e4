#include "app/features/tasks/presentation/all_tasks_view.h"

#include "app/core/ui/inputs/list_search_empty.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"

namespace halvoren {

using namespace Qt::StringLiterals;

AllTasksView::AllTasksView(foundation::ProviderContainer& container, QWidget* parent)
    : TaskListPage(container, parent) {
  setObjectName(u"tasks-all"_s);
  list()->setObjectName(u"all-tasks-list"_s);
  scope().watch(allWorkspaceTasksProvider, [this](const foundation::AsyncValue<QList<Task>>& v) {
    tasks_ = v.hasValue() ? *v.value() : QList<Task>();
    render();
  });
  built_ = true;
  startCommonWatches();
}

QList<Task> AllTasksView::filterByQuery(const QList<Task>& tasks, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return tasks;
  QList<Task> shown;
  for (const Task& task : tasks) {
    if (task.title.toLower().contains(needle)) shown << task;
  }
  return shown;
}

void AllTasksView::setQuery(const QString& query) {
  if (query_ == query) return;
  query_ = query;
  render();
}

void AllTasksView::render() {
  if (!built_) return;
  const QList<Task> shown = filterByQuery(tasks_, query_);
  if (shown.isEmpty()) {
    const TasksScreensStrings s = TasksScreensStrings::of(this);
    if (!query_.trimmed().isEmpty()) {
      showEmpty(new ListSearchEmpty(s.tasksAllSearchEmpty(), 24));
    } else {
      showEmpty(new TasksEmptyState(TaskGlyphs::allTasks, s.tasksAllEmptyTitle(), s.tasksAllEmptySubtitle(),
                                    std::nullopt, {}));
    }
    return;
  }
  QList<TaskListItem> items;
  for (const Task& task : shown) items << TaskListItem::ofRow(rowOf(task, std::nullopt));
  showList(std::move(items));
}

}  // namespace halvoren
