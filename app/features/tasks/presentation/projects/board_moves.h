// The rules of moving cards and stages on a project board, apart from any widget:
// - boardColumnOf: the stage a card counts as standing in for the drop rule (its own stage when the board has
//   it, else the first column's, even where the board shows it in the default column);
// - boardAcceptsDrop: a column takes a card only when that stage is not the card's;
// - boardRankFor: the rank a moved card gets in the target column: after the column's last card (the
//   moved card itself left out), the middle rank "V" in an empty column or after a card without rank, and
//   none when the last rank cannot be followed (the card then sorts after the ranked ones);
// - reorderedStageIds: the stage ids after dragging the row at `from` to the gap `to` (which counts the
//   dragged row's old slot);
// - isWideBoard: side-by-side columns from 720 logical px of the board's own width, pages below.
//
//   if (boardAcceptsDrop(board, column.stage.id, task))
//     writes->moveStage(task.localKey, boardRankFor(board, column.stage.id, task), column.stage.id);
//
// Pure; any thread.
#pragma once

#include "app/features/tasks/domain/kanban_board.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr double kWideBoardMinWidth = 720;

std::optional<qint64> boardColumnOf(const KanbanBoard& board, const Task& task);
bool boardAcceptsDrop(const KanbanBoard& board, qint64 columnStageId, const Task& task);
std::optional<QString> boardRankFor(const KanbanBoard& board, qint64 targetStageId, const Task& task);
QList<qint64> reorderedStageIds(QList<qint64> ids, int from, int to);
inline bool isWideBoard(double width) { return width >= kWideBoardMinWidth; }

// The project's tasks as one list: every column's, ordered by due time (tasks without one last), then by
// local key.
QList<Task> projectListTasks(const KanbanBoard& board);
bool taskDueThenKeyLess(const Task& a, const Task& b);

}  // namespace halvoren
