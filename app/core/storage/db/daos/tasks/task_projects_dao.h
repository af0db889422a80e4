// TaskProjectsDao: the mirror of the server's task projects, project members, board stages, task tags and the
// user's task reminders (`task_projects`, `task_project_members`, `task_stages`, `task_tags`,
// `task_reminders`). Written from server data only; the task synchronisation writes them in one transaction
// with the task snapshot.
//
//   auto apply = [p = projectsDao.get(), t = tasksDao.get(), s = snapshot](SqlConnection& c) {
//     c.transaction([&] {
//       p->upsertProjectsSync(c, s.projects);  …  t->reconcileSync(c, ws, s.plans);
//       p->sweepAbsentSync(c, ws, s.memberIds, s.projectIds, s.stageIds, s.tagIds);
//     });
//   };
//   co_await db->runFor(ticket, apply);   // the ticket taken before the first page was asked for
//   auto sub = projectsDao->watchProjects(u"7"_s).listen([](const QList<TaskProjectEntity>& rows) { … });
//
// Upserts replace a stored row unless its local-change stamp (synced_at_ms) is newer than the record's
// updated_at_ms; no write of the client sets that stamp here, so every server record replaces the row.
// Nothing is caught; a failing statement rolls back the whole operation. The ...Sync forms take a
// SqlConnection and run on the worker inside a caller's closure. Stateless; the object must outlive the calls
// it starts; watch streams may outlive it.
#pragma once

#include "app/core/storage/db/tables/app_task_project_members.h"
#include "app/core/storage/db/tables/app_task_projects.h"
#include "app/core/storage/db/tables/app_task_reminders.h"
#include "app/core/storage/db/tables/app_task_stages.h"
#include "app/core/storage/db/tables/app_task_tags.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AppDatabase;
class AppDatabaseTables;

class TaskProjectsDao {
 public:
  explicit TaskProjectsDao(std::shared_ptr<AppDatabase> db);

  // ---- reads ----
  // Every project of the workspace, any status, by lower(name) (ASCII folding only).
  foundation::Stream<QList<TaskProjectEntity>> watchProjects(QString workspaceId) const;
  foundation::Stream<std::optional<TaskProjectEntity>> watchProject(QString workspaceId,
                                                                    qint64 projectId) const;
  foundation::Stream<QList<TaskProjectMemberEntity>> watchMembersForProject(QString workspaceId,
                                                                            qint64 projectId) const;
  // By sort order, then id.
  foundation::Stream<QList<TaskStageEntity>> watchStagesForProject(QString workspaceId,
                                                                   qint64 projectId) const;
  foundation::Stream<QList<TaskTagEntity>> watchTags(QString workspaceId) const;
  QCoro::Task<std::optional<TaskProjectMemberEntity>> memberById(QString workspaceId, qint64 memberId) const;
  std::optional<TaskProjectMemberEntity> memberByIdSync(foundation::SqlConnection& c,
                                                        const QString& workspaceId, qint64 memberId) const;

  // ---- writes ----
  // Each takes the ticket its work took before the request and writes nothing (false) once the session has
  // changed; a closure calling a ...Sync form runs through AppDatabase::runFor.
  QCoro::Task<bool> upsertProjects(QList<AppTaskProjectsCompanion> rows, WriteTicket ticket) const;
  void upsertProjectsSync(foundation::SqlConnection& c, const QList<AppTaskProjectsCompanion>& rows) const;
  QCoro::Task<bool> upsertMembers(QList<AppTaskProjectMembersCompanion> rows, WriteTicket ticket) const;
  void upsertMembersSync(foundation::SqlConnection& c,
                         const QList<AppTaskProjectMembersCompanion>& rows) const;
  QCoro::Task<bool> upsertStages(QList<AppTaskStagesCompanion> rows, WriteTicket ticket) const;
  void upsertStagesSync(foundation::SqlConnection& c, const QList<AppTaskStagesCompanion>& rows) const;
  QCoro::Task<bool> upsertTags(QList<AppTaskTagsCompanion> rows, WriteTicket ticket) const;
  void upsertTagsSync(foundation::SqlConnection& c, const QList<AppTaskTagsCompanion>& rows) const;

  // The projects, then their stages and member rows; tasks and subprojects keep their references.
  QCoro::Task<> deleteProjects(QString workspaceId, QList<qint64> projectIds) const;
  void deleteProjectsSync(foundation::SqlConnection& c, const QString& workspaceId,
                          const QList<qint64>& projectIds) const;
  QCoro::Task<> deleteMembers(QString workspaceId, QList<qint64> memberIds) const;
  void deleteMembersSync(foundation::SqlConnection& c, const QString& workspaceId,
                         const QList<qint64>& memberIds) const;
  QCoro::Task<> deleteStages(QString workspaceId, QList<qint64> stageIds) const;
  void deleteStagesSync(foundation::SqlConnection& c, const QString& workspaceId,
                        const QList<qint64>& stageIds) const;
  QCoro::Task<> deleteTags(QString workspaceId, QList<qint64> tagIds) const;
  void deleteTagsSync(foundation::SqlConnection& c, const QString& workspaceId,
                      const QList<qint64>& tagIds) const;

  // After a full snapshot: removes the workspace's clean rows whose id the snapshot did not list (an empty
  // set removes every clean row of that table).
  QCoro::Task<> sweepAbsent(QString workspaceId, QSet<qint64> memberIds, QSet<qint64> projectIds,
                            QSet<qint64> stageIds, QSet<qint64> tagIds) const;
  void sweepAbsentSync(foundation::SqlConnection& c, const QString& workspaceId,
                       const QSet<qint64>& memberIds, const QSet<qint64>& projectIds,
                       const QSet<qint64>& stageIds, const QSet<qint64>& tagIds) const;

  // Every reminder of the workspace replaced by `rows` (plain inserts: a duplicate key fails the whole call).
  QCoro::Task<bool> replaceReminders(QString workspaceId, QList<AppTaskRemindersCompanion> rows,
                                     WriteTicket ticket) const;
  void replaceRemindersSync(foundation::SqlConnection& c, const QString& workspaceId,
                            const QList<AppTaskRemindersCompanion>& rows) const;

  // Every row of the five tables, every workspace, in one transaction (session reset).
  QCoro::Task<> clearAll() const;
  void clearAllSync(foundation::SqlConnection& c) const;

  // The ticket of work beginning now.
  WriteTicket ticket() const;

 private:
  std::shared_ptr<AppDatabase> db_;
  const AppDatabaseTables* tables_;
};

}  // namespace halvoren
