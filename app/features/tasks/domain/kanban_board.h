// KanbanBoard: the board of one project — one column per stage, in stage order, each with the project's tasks
// of that stage in the given (board) order. A task without a stage, or whose stage is not among the
// project's, goes to the default column: the first stage marked default, else the first stage.
//
//   const KanbanBoard board = buildBoard(stages, projectTasks);
//   for (const KanbanColumn& column : board.columns) addColumn(column.stage.name, column.tasks);
//
// A project without stages has the empty board, whatever tasks it has. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_stage.h"

#include <QtCore/QList>

namespace halvoren {

struct KanbanColumn {
  TaskStage stage;
  QList<Task> tasks;

  bool operator==(const KanbanColumn&) const = default;
};

struct KanbanBoard {
  QList<KanbanColumn> columns;

  bool operator==(const KanbanBoard&) const = default;
};

KanbanBoard buildBoard(const QList<TaskStage>& stages, const QList<Task>& tasks);

}  // namespace halvoren
