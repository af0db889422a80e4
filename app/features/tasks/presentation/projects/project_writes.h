// ProjectWrites: the changes the project screens make, as one small port: a card's move to another stage
// (queued through the task operations outbox, shown locally at once) and the direct server calls of the
// projects controller (a new project, stage edits). The app's implementation forwards to those; tests
// override projectWritesProvider with a recorder.
//
//   auto writes = scope.read(projectWritesProvider);
//   co_await writes->moveStage(task.localKey, rank, stageId);
//   co_await writes->reorderStages(projectId, {12, 10, 11});
//
// Failures of the controller reach the caller (TasksException for the server's refusals); a move without a
// signed-in workspace does nothing. UI thread only.
#pragma once

#include "app/features/tasks/application/projects_controller.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ProjectWrites {
 public:
  virtual ~ProjectWrites() = default;

  virtual QCoro::Task<> moveStage(QString taskKey, std::optional<QString> boardRank, qint64 stageId) = 0;
  // The new project's id.
  virtual QCoro::Task<qint64> createProject(ProjectDraft draft) = 0;
  virtual QCoro::Task<> createStage(qint64 projectId, QString name) = 0;
  virtual QCoro::Task<> renameStage(qint64 projectId, qint64 stageId, QString name) = 0;
  virtual QCoro::Task<> recolorStage(qint64 projectId, qint64 stageId, QString color) = 0;
  virtual QCoro::Task<> deleteStage(qint64 projectId, qint64 stageId) = 0;
  virtual QCoro::Task<> reorderStages(qint64 projectId, QList<qint64> stageIds) = 0;
};

std::shared_ptr<ProjectWrites> buildProjectWrites(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<ProjectWrites>> projectWritesProvider;

}  // namespace halvoren
