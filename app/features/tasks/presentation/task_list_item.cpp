#include "app/features/tasks/presentation/task_list_item.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString TaskListItem::key() const {
  if (row) return u"task-row-"_s + row->task.localKey;
  return u"task-section-"_s + (header ? header->id : QString());
}

TaskRowData taskRowDataOf(const Task& task, const QHash<QString, TaskOpsMarker>& markers,
                          const QHash<qint64, QString>& projectNames, std::optional<qint64> selectedTaskId,
                          std::optional<TaskTrailingSwipe> trailing) {
  TaskRowData row;
  row.task = task;
  if (task.projectId) {
    const auto name = projectNames.constFind(*task.projectId);
    if (name != projectNames.cend()) row.scopeLabel = *name;
  }
  const auto marker = markers.constFind(task.localKey);
  row.mark = taskOpsMarkOf(marker == markers.cend() ? std::nullopt : std::optional(*marker));
  row.selected = task.serverId && selectedTaskId && *task.serverId == *selectedTaskId;
  row.trailing = trailing;
  return row;
}

}  // namespace halvoren
