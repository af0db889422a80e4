// TaskListItem: one line of a task list as its screen hands it to TaskListRows: a task row (the task, what
// its list shows beside it, and what the row offers) or a section header (My Day's "Overdue", a due bucket's
// folding header).
//
//   items << TaskListItem::section(u"overdue"_s, strings.tasksMyDayOverdue(), /*warning=*/true);
//   items << TaskListItem::row({.task = task, .scopeLabel = projectNames.value(*task.projectId)});
//
// A value type; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/presentation/task_row_actions.h"
#include "app/features/tasks/presentation/task_status_visuals.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskRowData {
  Task task;
  // In place of the scope's label: the lists give the name of the task's project.
  std::optional<QString> scopeLabel;
  TaskOpsMark mark = TaskOpsMark::none;
  bool selected = false;
  // None: a plain row (the All list, the Watching tab) without swipe actions or menu.
  std::optional<TaskTrailingSwipe> trailing;

  bool operator==(const TaskRowData&) const = default;
};

struct TaskListSection {
  QString id;
  QString text;
  bool warning = false;
  // Set for a folding header: whether its rows are hidden.
  std::optional<bool> collapsed;

  bool operator==(const TaskListSection&) const = default;
};

struct TaskListItem {
  std::optional<TaskRowData> row;
  std::optional<TaskListSection> header;

  static TaskListItem ofRow(TaskRowData row) { return {std::move(row), std::nullopt}; }
  static TaskListItem section(QString id, QString text, bool warning, std::optional<bool> collapsed = {}) {
    return {std::nullopt, TaskListSection{std::move(id), std::move(text), warning, collapsed}};
  }
  // "task-row-" and the task's local key, or "task-section-" and the section's id.
  QString key() const;

  bool operator==(const TaskListItem&) const = default;
};

// A list's row for `task`: the project's name as its scope label, the mark from the task's queue marker, the
// selection of the task shown beside the list.
TaskRowData taskRowDataOf(const Task& task, const QHash<QString, TaskOpsMarker>& markers,
                          const QHash<qint64, QString>& projectNames, std::optional<qint64> selectedTaskId,
                          std::optional<TaskTrailingSwipe> trailing);

}  // namespace halvoren
