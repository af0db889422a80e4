// A recorder of the project screens' writes for their tests: every call is logged as one line ("move s:101
// l 30", "move s:5 - 20" without a rank, "reorder 7 20,30,10,40", "rename 7 10 Backlog", "create Camp");
// createProject answers with `createdId`; `failWith` makes the next stage or project call throw it.
//
// Tests only. UI thread.
#pragma once

#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/projects/project_writes.h"

#include <QtCore/QStringList>

#include <exception>

namespace halvoren::testing {

class RecordingProjectWrites : public ProjectWrites {
 public:
  QCoro::Task<> moveStage(QString taskKey, std::optional<QString> boardRank, qint64 stageId) override {
    calls
        << QStringLiteral("move %1 %2 %3").arg(taskKey, boardRank.value_or(QStringLiteral("-"))).arg(stageId);
    co_return;
  }
  QCoro::Task<qint64> createProject(ProjectDraft draft) override {
    drafts.append(draft);
    calls << QStringLiteral("create ") + draft.name;
    rethrow();
    co_return createdId;
  }
  QCoro::Task<> createStage(qint64 projectId, QString name) override {
    calls << QStringLiteral("add-stage %1 %2").arg(projectId).arg(name);
    rethrow();
    co_return;
  }
  QCoro::Task<> renameStage(qint64 projectId, qint64 stageId, QString name) override {
    calls << QStringLiteral("rename %1 %2 %3").arg(projectId).arg(stageId).arg(name);
    rethrow();
    co_return;
  }
  QCoro::Task<> recolorStage(qint64 projectId, qint64 stageId, QString color) override {
    calls << QStringLiteral("recolor %1 %2 %3").arg(projectId).arg(stageId).arg(color);
    rethrow();
    co_return;
  }
  QCoro::Task<> deleteStage(qint64 projectId, qint64 stageId) override {
    calls << QStringLiteral("delete %1 %2").arg(projectId).arg(stageId);
    rethrow();
    co_return;
  }
  QCoro::Task<> reorderStages(qint64 projectId, QList<qint64> stageIds) override {
    QStringList ids;
    for (qint64 id : stageIds) ids << QString::number(id);
    calls << QStringLiteral("reorder %1 %2").arg(projectId).arg(ids.join(u','));
    rethrow();
    co_return;
  }

  QStringList calls;
  QList<ProjectDraft> drafts;
  qint64 createdId = 77;
  std::exception_ptr failWith;

 private:
  void rethrow() {
    if (!failWith) return;
    auto failure = failWith;
    failWith = nullptr;
    std::rethrow_exception(failure);
  }
};

}  // namespace halvoren::testing
