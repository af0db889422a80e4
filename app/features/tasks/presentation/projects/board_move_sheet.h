// The "Move to stage…" sheet of a board card: one row per stage in board order (keyed
// "move-menu-stage-<id>", with the stage's colour dot); the task's current stage is greyed, marked and
// cannot be chosen. BoardMoveMenuBody is the sheet's content; showBoardMoveSheet opens it.
//
//   std::optional<TaskStage> to = co_await showBoardMoveSheet(this, stages, task.stageId);
//   if (!to) co_return;                           // dismissed
//
// A current stage id that no row has marks nothing. UI thread only; the caller checks its own lifetime after
// the await.
#pragma once

#include "app/features/tasks/domain/task_stage.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class BoardMoveMenuBody : public QWidget {
  Q_OBJECT

 public:
  BoardMoveMenuBody(const QList<TaskStage>& stages, std::optional<qint64> currentStageId,
                    QWidget* parent = nullptr);
};

QCoro::Task<std::optional<TaskStage>> showBoardMoveSheet(QPointer<QWidget> context, QList<TaskStage> stages,
                                                         std::optional<qint64> currentStageId);

}  // namespace halvoren
