#include "app/features/tasks/presentation/projects/board_moves.h"

#include "app/features/tasks/domain/board_rank.h"
#include "app/features/tasks/domain/board_rank_exception.h"

#include <algorithm>

namespace halvoren {

std::optional<qint64> boardColumnOf(const KanbanBoard& board, const Task& task) {
  if (board.columns.isEmpty()) return std::nullopt;
  if (task.stageId) {
    for (const KanbanColumn& column : board.columns) {
      if (column.stage.id == *task.stageId) return column.stage.id;
    }
  }
  return board.columns.first().stage.id;
}

bool boardAcceptsDrop(const KanbanBoard& board, qint64 columnStageId, const Task& task) {
  return boardColumnOf(board, task) != columnStageId;
}

std::optional<QString> boardRankFor(const KanbanBoard& board, qint64 targetStageId, const Task& task) {
  if (board.columns.isEmpty()) return std::nullopt;
  const KanbanColumn* target = &board.columns.first();
  for (const KanbanColumn& column : board.columns) {
    if (column.stage.id == targetStageId) {
      target = &column;
      break;
    }
  }
  QList<std::optional<QString>> ranks;
  for (const Task& other : target->tasks) {
    if (other.localKey != task.localKey) ranks.append(other.boardRank);
  }
  try {
    return BoardRank::forInsert(ranks, ranks.size());
  } catch (const BoardRankException&) {
    return std::nullopt;
  }
}

QList<qint64> reorderedStageIds(QList<qint64> ids, int from, int to) {
  if (from < 0 || from >= ids.size()) return ids;
  const qint64 moved = ids.takeAt(from);
  const int at = std::clamp(from < to ? to - 1 : to, 0, static_cast<int>(ids.size()));
  ids.insert(at, moved);
  return ids;
}

bool taskDueThenKeyLess(const Task& a, const Task& b) {
  if (a.dueAt || b.dueAt) {
    if (!a.dueAt) return false;
    if (!b.dueAt) return true;
    if (a.dueAt->isBefore(*b.dueAt)) return true;
    if (b.dueAt->isBefore(*a.dueAt)) return false;
  }
  return a.localKey < b.localKey;
}

QList<Task> projectListTasks(const KanbanBoard& board) {
  QList<Task> tasks;
  for (const KanbanColumn& column : board.columns) tasks.append(column.tasks);
  std::stable_sort(tasks.begin(), tasks.end(), taskDueThenKeyLess);
  return tasks;
}

}  // namespace halvoren
