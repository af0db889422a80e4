// ProjectsController: creates task projects and changes the stages of their boards on the server. A new
// project is stored locally at once (while signed in), its members are added one by one (a refused member
// does not stop the others) and the task sync runs before the call completes; every stage change is followed
// by one task sync pass, so the board shows the server's stages when the call returns.
//
//   auto projects = ref.read(projectsControllerProvider);
//   const qint64 id =
//       co_await projects->createProject(ProjectDraft{.name = u"Youth camp"_s, .memberIds = {5}});
//   co_await projects->reorderStages(id, {12, 10, 11});
//
// Failures of the server calls reach the caller as TasksException and skip the sync. Holds nothing between
// calls (several may run at once); holds only the container. UI thread only.
#pragma once

#include "app/features/tasks/data/task_projects_api.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

// The values of the new-project form.
struct ProjectDraft {
  QString name;
  std::optional<QString> description;
  std::optional<qint64> leadUserId;
  QList<qint64> memberIds;  // in the order they are added; the lead is skipped
  std::optional<foundation::DateTime> startsOn;
  std::optional<foundation::DateTime> dueOn;

  bool operator==(const ProjectDraft&) const = default;
};

class ProjectsController {
 public:
  explicit ProjectsController(foundation::ProviderContainer& container) : container_(&container) {}

  // The id of the new project.
  QCoro::Task<qint64> createProject(ProjectDraft draft);
  QCoro::Task<> createStage(qint64 projectId, QString name);
  QCoro::Task<> renameStage(qint64 projectId, qint64 stageId, QString name);
  QCoro::Task<> recolorStage(qint64 projectId, qint64 stageId, QString color);
  QCoro::Task<> deleteStage(qint64 projectId, qint64 stageId);
  // `stageIds`: every stage of the board in the new order.
  QCoro::Task<> reorderStages(qint64 projectId, QList<qint64> stageIds);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<ProjectsController>> projectsControllerProvider;

}  // namespace halvoren
