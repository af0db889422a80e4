// TaskProjectsApi: the tasks logic's door to the task project operations: creating a project, adding a
// member, and the stages of its board (create, change, delete, reorder); each call's payload taken out of
// its envelope and every failure of the HTTP client turned into a TasksException.
//
//   TaskProjectsApi api(client);
//   api::TaskProjectResponse project = co_await api.createProject(request);
//   co_await api.reorderStages(project.id, {12, 10, 11});
//
// A reply without payload where a record is needed is a TasksException "Empty envelope from the task
// projects API". Holds the REST object only; a call keeps it alive itself. UI thread only.
#pragma once

#include "halvoren_api/model/task_projects_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}
namespace halvoren::api {
class TaskProjectApi;
}

namespace halvoren {

class TaskProjectsApi {
 public:
  static inline const QString emptyEnvelope = QStringLiteral("Empty envelope from the task projects API");

  explicit TaskProjectsApi(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<api::TaskProjectResponse> createProject(api::CreateTaskProjectRequest request) const;
  QCoro::Task<> addMember(qint64 projectId, api::AddProjectMemberRequest request) const;
  QCoro::Task<api::TaskProjectStageResponse> createStage(qint64 projectId,
                                                         api::CreateProjectStageRequest request) const;
  QCoro::Task<api::TaskProjectStageResponse> updateStage(qint64 projectId, qint64 stageId,
                                                         api::UpdateProjectStageRequest request) const;
  QCoro::Task<> deleteStage(qint64 projectId, qint64 stageId) const;
  QCoro::Task<> reorderStages(qint64 projectId, QList<qint64> stageIds) const;

 private:
  std::shared_ptr<api::TaskProjectApi> api_;
};

}  // namespace halvoren
