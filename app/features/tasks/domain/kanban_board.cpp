#include "app/features/tasks/domain/kanban_board.h"

#include <QtCore/QHash>

namespace halvoren {

KanbanBoard buildBoard(const QList<TaskStage>& stages, const QList<Task>& tasks) {
  KanbanBoard board;
  if (stages.isEmpty()) return board;
  qsizetype defaultColumn = 0;
  for (qsizetype i = 0; i < stages.size(); ++i) {
    if (stages[i].isDefault) {
      defaultColumn = i;
      break;
    }
  }
  QHash<qint64, qsizetype> columnOfStage;
  for (qsizetype i = 0; i < stages.size(); ++i) {
    board.columns.append(KanbanColumn{stages[i], {}});
    columnOfStage.insert(stages[i].id, i);
  }
  for (const Task& task : tasks) {
    const qsizetype column = task.stageId ? columnOfStage.value(*task.stageId, defaultColumn) : defaultColumn;
    board.columns[column].tasks.append(task);
  }
  return board;
}

}  // namespace halvoren
