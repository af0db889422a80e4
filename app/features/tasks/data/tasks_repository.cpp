#include "app/features/tasks/data/tasks_repository.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/tasks/data/task_row_builders.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_pull_sync.h"
#include "app/features/tasks/domain/task_keys.h"

namespace halvoren {
namespace {

using foundation::Stream;

// Each emission mapped by `f`; a row that does not map makes that emission an error, and the stream goes on.
template <typename R, typename T, typename F>
Stream<R> mapEmissions(const Stream<T>& source, F f) {
  return source.template transform<R>([f = std::move(f)](auto& out, const T& value) mutable {
    std::optional<R> mapped;
    try {
      mapped = f(value);
    } catch (...) {
      out.addError(std::current_exception());
      return;
    }
    out.add(std::move(*mapped));
  });
}

template <typename View, typename Row>
Stream<QList<View>> mapRows(const Stream<QList<Row>>& source) {
  return mapEmissions<QList<View>>(source, [](const QList<Row>& rows) {
    QList<View> views;
    views.reserve(rows.size());
    for (const Row& row : rows) views.append(View::fromEntity(row));
    return views;
  });
}

template <typename View, typename Row>
Stream<std::optional<View>> mapRow(const Stream<std::optional<Row>>& source) {
  return mapEmissions<std::optional<View>>(source, [](const std::optional<Row>& row) -> std::optional<View> {
    if (!row) return std::nullopt;
    return View::fromEntity(*row);
  });
}

template <typename Row>
Stream<QHash<qint64, QString>> namesById(const Stream<QList<Row>>& source) {
  return source.map([](const QList<Row>& rows) {
    QHash<qint64, QString> names;
    for (const Row& row : rows) names.insert(row.id, row.name);
    return names;
  });
}

// The stamps cleared, then the plan applied, in one transaction: no local write comes in between.
void landAuthoritativePlan(foundation::SqlConnection& c, const TasksDao& tasks, const QString& workspaceId,
                           const TaskWritePlan& plan) {
  c.transaction([&] {
    tasks.clearTaskStampSync(c, workspaceId, plan.localKey);
    tasks.upsertServerTasksSync(c, {plan});
  });
}

}  // namespace

TasksRepository::TasksRepository(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                                 std::shared_ptr<TasksDao> tasksDao,
                                 std::shared_ptr<TaskProjectsDao> projectsDao,
                                 std::shared_ptr<TasksSyncTokenStore> syncTokens,
                                 std::shared_ptr<foundation::Clock> clock)
    : api_(std::move(api)),
      db_(std::move(db)),
      tasks_(std::move(tasksDao)),
      projects_(std::move(projectsDao)),
      syncTokens_(std::move(syncTokens)),
      pullSync_(
          std::make_shared<TasksPullSync>(api_, db_, tasks_, projects_, syncTokens_, std::move(clock))) {}

QCoro::Task<> TasksRepository::sync(qint64 currentUserId, QString workspaceId) const {
  auto pull = pullSync_;
  co_await pull->sync(currentUserId, std::move(workspaceId));
}

Stream<QList<Task>> TasksRepository::watchAllLive(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchAllLive(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchMineForPlanning(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchMineForPlanning(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchDoing(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchDoing(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchHelping(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchHelping(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchDelegated(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchDelegated(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchWatching(QString workspaceId) const {
  return mapRows<Task>(tasks_->watchWatching(std::move(workspaceId)));
}
Stream<QList<Task>> TasksRepository::watchProjectTasks(QString workspaceId, qint64 projectId) const {
  return mapRows<Task>(tasks_->watchProjectTasks(std::move(workspaceId), projectId));
}
Stream<QList<Task>> TasksRepository::watchScopeTasks(QString workspaceId, QString scopeType,
                                                     qint64 scopeId) const {
  return mapRows<Task>(tasks_->watchScopeTasks(std::move(workspaceId), std::move(scopeType), scopeId));
}
Stream<QList<Task>> TasksRepository::watchPersonTasks(QString workspaceId, qint64 personId) const {
  return mapRows<Task>(tasks_->watchPersonTasks(std::move(workspaceId), personId));
}
Stream<QList<Task>> TasksRepository::watchSubtasks(QString workspaceId, QString parentLocalKey) const {
  return mapRows<Task>(tasks_->watchSubtasks(std::move(workspaceId), std::move(parentLocalKey)));
}

Stream<std::optional<TaskDetail>> TasksRepository::watchTaskDetail(QString workspaceId,
                                                                   QString localKey) const {
  return mapRow<TaskDetail>(tasks_->watchTask(std::move(workspaceId), std::move(localKey)));
}
Stream<QList<TaskParticipantEntity>> TasksRepository::watchParticipants(QString workspaceId,
                                                                        QString localKey) const {
  return tasks_->watchParticipants(std::move(workspaceId), std::move(localKey));
}
Stream<QList<TaskChecklistItem>> TasksRepository::watchChecklist(QString workspaceId,
                                                                 QString localKey) const {
  return mapRows<TaskChecklistItem>(tasks_->watchChecklist(std::move(workspaceId), std::move(localKey)));
}
Stream<QList<TaskLinkEntity>> TasksRepository::watchLinks(QString workspaceId, QString localKey) const {
  return tasks_->watchLinks(std::move(workspaceId), std::move(localKey));
}

Stream<QList<TaskCountRow>> TasksRepository::watchCountRows(QString workspaceId) const {
  return tasks_->watchCountRows(std::move(workspaceId));
}
Stream<QList<ProjectTaskStatRow>> TasksRepository::watchProjectTaskStats(QString workspaceId) const {
  return tasks_->watchProjectTaskStats(std::move(workspaceId));
}

Stream<QList<TaskProject>> TasksRepository::watchProjects(QString workspaceId) const {
  return mapRows<TaskProject>(projects_->watchProjects(std::move(workspaceId)));
}
Stream<std::optional<TaskProject>> TasksRepository::watchProject(QString workspaceId,
                                                                 qint64 projectId) const {
  return mapRow<TaskProject>(projects_->watchProject(std::move(workspaceId), projectId));
}
Stream<QHash<qint64, QString>> TasksRepository::watchProjectNames(QString workspaceId) const {
  return namesById(projects_->watchProjects(std::move(workspaceId)));
}
Stream<QList<TaskStage>> TasksRepository::watchStagesForProject(QString workspaceId, qint64 projectId) const {
  return mapRows<TaskStage>(projects_->watchStagesForProject(std::move(workspaceId), projectId));
}
Stream<QList<TaskProjectMember>> TasksRepository::watchProjectMembers(QString workspaceId,
                                                                      qint64 projectId) const {
  return mapRows<TaskProjectMember>(projects_->watchMembersForProject(std::move(workspaceId), projectId));
}
Stream<QHash<qint64, QString>> TasksRepository::watchTagNames(QString workspaceId) const {
  return namesById(projects_->watchTags(std::move(workspaceId)));
}

void TasksRepository::applyAuthoritativeTaskSync(foundation::SqlConnection& c, qint64 currentUserId,
                                                 const api::TaskResponse& task,
                                                 const QString& workspaceId) const {
  landAuthoritativePlan(c, *tasks_, workspaceId, TaskRowBuilders::taskPlan(workspaceId, currentUserId, task));
}

WriteTicket TasksRepository::ticket() const { return db_->writeGate().ticket(); }

QCoro::Task<> TasksRepository::applyAuthoritativeTask(qint64 currentUserId, api::TaskResponse task,
                                                      QString workspaceId, WriteTicket ticket) const {
  // The plan is built before the transaction opens.
  const TaskWritePlan plan = TaskRowBuilders::taskPlan(workspaceId, currentUserId, task);
  auto job = [tasks = tasks_, plan, workspaceId](foundation::SqlConnection& c) {
    landAuthoritativePlan(c, *tasks, workspaceId, plan);
  };
  co_await db_->runFor(ticket, job);
}

QCoro::Task<> TasksRepository::applyAuthoritativeProject(api::TaskProjectResponse project,
                                                         QString workspaceId, WriteTicket ticket) const {
  // A list built apart: g++ 12 miscompiles a braced list inside a co_await expression.
  const QList<AppTaskProjectsCompanion> rows{TaskRowBuilders::project(workspaceId, project)};
  auto job = [projects = projects_, rows](foundation::SqlConnection& c) {
    projects->upsertProjectsSync(c, rows);
  };
  co_await db_->runFor(ticket, job);
}

void TasksRepository::applyAuthoritativeChecklistItemSync(foundation::SqlConnection& c,
                                                          const api::TaskChecklistItemResponse& item,
                                                          const QString& taskKey,
                                                          const QString& workspaceId) const {
  tasks_->upsertServerChecklistItemSync(c, TaskRowBuilders::checklistItem(workspaceId, taskKey, item));
}

QCoro::Task<> TasksRepository::applyAuthoritativeChecklistItem(api::TaskChecklistItemResponse item,
                                                               QString taskKey, QString workspaceId,
                                                               WriteTicket ticket) const {
  auto job = [tasks = tasks_, row = TaskRowBuilders::checklistItem(workspaceId, taskKey, item)](
                 foundation::SqlConnection& c) { tasks->upsertServerChecklistItemSync(c, row); };
  co_await db_->runFor(ticket, job);
}

}  // namespace halvoren
