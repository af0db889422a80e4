// TasksRepository: the one way the tasks logic reads and writes the task tables of the local database. Reads
// are watched queries mapped to the domain views (they emit when listened to and after every committed change
// of the tables they read); writes put server truth into the tables. Optimistic local changes do not go
// through here but through the operation queue (TaskOpsProcessor).
//
//   auto sub = repo->watchDoing(u"7"_s).listen([](const QList<Task>& tasks) { … },
//                                              [](std::exception_ptr) { /* a damaged row */ });
//   co_await repo->applyAuthoritativeTask(userId, reply, u"7"_s);   // the server's task always lands
//   co_await repo->sync(userId, u"7"_s);                              // one pull sync (TasksPullSync)
//
// A row that does not map (TaskPayloadException) is an error event of its stream, which stays open. Write
// failures of the database reach the caller; nothing is retried. Every read and write names one workspace.
// UI thread only; the repository must outlive the writes it starts, its streams may outlive it.
#pragma once

#include "app/core/storage/db/daos/tasks/project_task_stat_row.h"
#include "app/core/storage/db/daos/tasks/task_count_row.h"
#include "app/core/storage/db/tables/app_task_links.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/core/storage/db/write_gate.h"
#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_checklist_item.h"
#include "app/features/tasks/domain/task_detail.h"
#include "app/features/tasks/domain/task_project.h"
#include "app/features/tasks/domain/task_project_member.h"
#include "app/features/tasks/domain/task_stage.h"
#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"
#include "halvoren_api/model/task_projects_models.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AppDatabase;

class TasksApi;
class TaskProjectsDao;
class TasksDao;
class TasksPullSync;
class TasksSyncTokenStore;

class TasksRepository {
 public:
  TasksRepository(std::shared_ptr<TasksApi> api, std::shared_ptr<AppDatabase> db,
                  std::shared_ptr<TasksDao> tasksDao, std::shared_ptr<TaskProjectsDao> projectsDao,
                  std::shared_ptr<TasksSyncTokenStore> syncTokens, std::shared_ptr<foundation::Clock> clock);

  const std::shared_ptr<TasksApi>& api() const { return api_; }
  const std::shared_ptr<TasksSyncTokenStore>& syncTokens() const { return syncTokens_; }

  // ---- pull sync ----
  // Passes of the workspace until none more was asked for; single flight per workspace (TasksPullSync).
  QCoro::Task<> sync(qint64 currentUserId, QString workspaceId) const;

  // ---- task lists (live tasks; "open" ones are not DONE) in list order ----
  foundation::Stream<QList<Task>> watchAllLive(QString workspaceId) const;
  foundation::Stream<QList<Task>> watchMineForPlanning(QString workspaceId) const;
  foundation::Stream<QList<Task>> watchDoing(QString workspaceId) const;
  foundation::Stream<QList<Task>> watchHelping(QString workspaceId) const;
  foundation::Stream<QList<Task>> watchDelegated(QString workspaceId) const;
  foundation::Stream<QList<Task>> watchWatching(QString workspaceId) const;
  // Board order: unstaged first, then by stage; ranked before unranked, by rank; creation; key.
  foundation::Stream<QList<Task>> watchProjectTasks(QString workspaceId, qint64 projectId) const;
  foundation::Stream<QList<Task>> watchScopeTasks(QString workspaceId, QString scopeType,
                                                  qint64 scopeId) const;
  foundation::Stream<QList<Task>> watchPersonTasks(QString workspaceId, qint64 personId) const;
  foundation::Stream<QList<Task>> watchSubtasks(QString workspaceId, QString parentLocalKey) const;

  // ---- one task ----
  // Also while the task is marked deleted; none when there is no row.
  foundation::Stream<std::optional<TaskDetail>> watchTaskDetail(QString workspaceId, QString localKey) const;
  foundation::Stream<QList<TaskParticipantEntity>> watchParticipants(QString workspaceId,
                                                                     QString localKey) const;
  foundation::Stream<QList<TaskChecklistItem>> watchChecklist(QString workspaceId, QString localKey) const;
  foundation::Stream<QList<TaskLinkEntity>> watchLinks(QString workspaceId, QString localKey) const;

  // ---- counters ----
  foundation::Stream<QList<TaskCountRow>> watchCountRows(QString workspaceId) const;
  foundation::Stream<QList<ProjectTaskStatRow>> watchProjectTaskStats(QString workspaceId) const;

  // ---- projects, stages, members, tags ----
  foundation::Stream<QList<TaskProject>> watchProjects(QString workspaceId) const;
  foundation::Stream<std::optional<TaskProject>> watchProject(QString workspaceId, qint64 projectId) const;
  foundation::Stream<QHash<qint64, QString>> watchProjectNames(QString workspaceId) const;
  foundation::Stream<QList<TaskStage>> watchStagesForProject(QString workspaceId, qint64 projectId) const;
  foundation::Stream<QList<TaskProjectMember>> watchProjectMembers(QString workspaceId,
                                                                   qint64 projectId) const;
  foundation::Stream<QHash<qint64, QString>> watchTagNames(QString workspaceId) const;

  // ---- server truth ----
  // Each write goes with the ticket its work took before its request (ticket()) and writes nothing once
  // that session has ended: a reply landing after a sign-out or a switch is not cached.
  WriteTicket ticket() const;
  // Clears the task's local-change stamps and applies its plan in one transaction: the server's task
  // replaces the local one, checklist included, whatever was pending.
  QCoro::Task<> applyAuthoritativeTask(qint64 currentUserId, api::TaskResponse task, QString workspaceId,
                                       WriteTicket ticket) const;
  void applyAuthoritativeTaskSync(foundation::SqlConnection& c, qint64 currentUserId,
                                  const api::TaskResponse& task, const QString& workspaceId) const;
  // Upserts the project row (a newer local stamp keeps the stored row).
  QCoro::Task<> applyAuthoritativeProject(api::TaskProjectResponse project, QString workspaceId,
                                          WriteTicket ticket) const;
  // Writes the item "s:" + id under `taskKey`, replacing any row with that key.
  QCoro::Task<> applyAuthoritativeChecklistItem(api::TaskChecklistItemResponse item, QString taskKey,
                                                QString workspaceId, WriteTicket ticket) const;
  void applyAuthoritativeChecklistItemSync(foundation::SqlConnection& c,
                                           const api::TaskChecklistItemResponse& item, const QString& taskKey,
                                           const QString& workspaceId) const;

 private:
  std::shared_ptr<TasksApi> api_;
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<TasksDao> tasks_;
  std::shared_ptr<TaskProjectsDao> projects_;
  std::shared_ptr<TasksSyncTokenStore> syncTokens_;
  std::shared_ptr<TasksPullSync> pullSync_;
};

}  // namespace halvoren
