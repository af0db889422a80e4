#include "app/features/tasks/presentation/projects/project_writes.h"

#include "app/features/tasks/application/task_ops_outbox_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

// Reads the outbox and the controller when each call starts, so a session that changed meanwhile is the one
// written to.
class AppProjectWrites : public ProjectWrites {
 public:
  explicit AppProjectWrites(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<> moveStage(QString taskKey, std::optional<QString> boardRank, qint64 stageId) override {
    auto outbox = container_->read(taskOpsOutboxProvider);
    if (!outbox) co_return;
    co_await outbox->moveStage(std::move(taskKey), std::move(boardRank), stageId);
  }
  QCoro::Task<qint64> createProject(ProjectDraft draft) override {
    auto controller = container_->read(projectsControllerProvider);
    co_return co_await controller->createProject(std::move(draft));
  }
  QCoro::Task<> createStage(qint64 projectId, QString name) override {
    auto controller = container_->read(projectsControllerProvider);
    co_await controller->createStage(projectId, std::move(name));
  }
  QCoro::Task<> renameStage(qint64 projectId, qint64 stageId, QString name) override {
    auto controller = container_->read(projectsControllerProvider);
    co_await controller->renameStage(projectId, stageId, std::move(name));
  }
  QCoro::Task<> recolorStage(qint64 projectId, qint64 stageId, QString color) override {
    auto controller = container_->read(projectsControllerProvider);
    co_await controller->recolorStage(projectId, stageId, std::move(color));
  }
  QCoro::Task<> deleteStage(qint64 projectId, qint64 stageId) override {
    auto controller = container_->read(projectsControllerProvider);
    co_await controller->deleteStage(projectId, stageId);
  }
  QCoro::Task<> reorderStages(qint64 projectId, QList<qint64> stageIds) override {
    auto controller = container_->read(projectsControllerProvider);
    co_await controller->reorderStages(projectId, std::move(stageIds));
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<ProjectWrites> buildProjectWrites(foundation::Ref& ref) {
  return std::make_shared<AppProjectWrites>(ref.container());
}

const foundation::Provider<std::shared_ptr<ProjectWrites>> projectWritesProvider =
    foundation::Provider<std::shared_ptr<ProjectWrites>>::autoDispose(QStringLiteral("projectWritesProvider"),
                                                                      buildProjectWrites);

}  // namespace halvoren
