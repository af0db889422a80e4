#include "app/core/storage/db/daos/tasks/task_projects_dao.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_list_param.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

SqlExpr projectsInWorkspace(const QString& workspaceId) {
  return SqlExpr(u"workspace_id = ?"_s, {SqlValue(workspaceId)});
}
SqlExpr ofProject(const QString& workspaceId, qint64 projectId) {
  return projectsInWorkspace(workspaceId) && SqlExpr(u"project_id = ?"_s, {SqlValue(projectId)});
}

// The stored row yields only to a record at least as new as its local-change stamp.
template <typename Table>
foundation::SqlUpsert watermark(const Table& table) {
  return {.where = SqlExpr(table.syncedAtMs().sql() + u" <= excluded.\"updated_at_ms\""_s)};
}

template <typename Table, typename Companion>
void upsertAll(SqlConnection& c, const Table& table, const QList<Companion>& rows) {
  const foundation::SqlUpsert guard = watermark(table);
  c.transaction([&] {
    for (const auto& row : rows) c.upsert(table, row, guard);
  });
}

void deleteIds(SqlConnection& c, const foundation::SqlTable& table, const QString& workspaceId,
               const QList<qint64>& ids) {
  if (ids.isEmpty()) return;
  c.deleteWhere(table, projectsInWorkspace(workspaceId) && foundation::inList(u"id"_s, ids));
}

void sweep(SqlConnection& c, const foundation::SqlTable& table, const QString& workspaceId,
           const QSet<qint64>& kept) {
  // An empty set keeps nothing: every clean row of the workspace goes.
  c.deleteWhere(table, projectsInWorkspace(workspaceId) && SqlExpr(u"synced_at_ms = 0"_s) &&
                           foundation::notInList(u"id"_s, QList<qint64>(kept.begin(), kept.end())));
}

}  // namespace

TaskProjectsDao::TaskProjectsDao(std::shared_ptr<AppDatabase> db) : db_(std::move(db)), tables_(db_.get()) {}

WriteTicket TaskProjectsDao::ticket() const { return db_->writeGate().ticket(); }

// ---- reads ----

foundation::Stream<QList<TaskProjectEntity>> TaskProjectsDao::watchProjects(QString workspaceId) const {
  auto query = [t = tables_, workspaceId](SqlConnection& c) {
    return c.selectRows(t->appTaskProjects(), projectsInWorkspace(workspaceId), u"lower(name), id"_s);
  };
  return db_->watch({u"task_projects"_s}, query);
}

foundation::Stream<std::optional<TaskProjectEntity>> TaskProjectsDao::watchProject(QString workspaceId,
                                                                                   qint64 projectId) const {
  auto query = [t = tables_, workspaceId, projectId](SqlConnection& c) -> std::optional<TaskProjectEntity> {
    const auto rows = c.selectRows(t->appTaskProjects(), projectsInWorkspace(workspaceId) &&
                                                             SqlExpr(u"id = ?"_s, {SqlValue(projectId)}));
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
  };
  return db_->watch({u"task_projects"_s}, query);
}

foundation::Stream<QList<TaskProjectMemberEntity>> TaskProjectsDao::watchMembersForProject(
    QString workspaceId, qint64 projectId) const {
  auto query = [t = tables_, workspaceId, projectId](SqlConnection& c) {
    return c.selectRows(t->appTaskProjectMembers(), ofProject(workspaceId, projectId));
  };
  return db_->watch({u"task_project_members"_s}, query);
}

foundation::Stream<QList<TaskStageEntity>> TaskProjectsDao::watchStagesForProject(QString workspaceId,
                                                                                  qint64 projectId) const {
  auto query = [t = tables_, workspaceId, projectId](SqlConnection& c) {
    return c.selectRows(t->appTaskStages(), ofProject(workspaceId, projectId), u"sort_order, id"_s);
  };
  return db_->watch({u"task_stages"_s}, query);
}

foundation::Stream<QList<TaskTagEntity>> TaskProjectsDao::watchTags(QString workspaceId) const {
  auto query = [t = tables_, workspaceId](SqlConnection& c) {
    return c.selectRows(t->appTaskTags(), projectsInWorkspace(workspaceId), u"lower(name), id"_s);
  };
  return db_->watch({u"task_tags"_s}, query);
}

std::optional<TaskProjectMemberEntity> TaskProjectsDao::memberByIdSync(SqlConnection& c,
                                                                       const QString& workspaceId,
                                                                       qint64 memberId) const {
  const auto rows =
      c.selectRows(tables_->appTaskProjectMembers(),
                   projectsInWorkspace(workspaceId) && SqlExpr(u"id = ?"_s, {SqlValue(memberId)}));
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

QCoro::Task<std::optional<TaskProjectMemberEntity>> TaskProjectsDao::memberById(QString workspaceId,
                                                                                qint64 memberId) const {
  auto job = [dao = *this, workspaceId, memberId](SqlConnection& c) {
    return dao.memberByIdSync(c, workspaceId, memberId);
  };
  return db_->run(job);
}

// ---- writes ----

void TaskProjectsDao::upsertProjectsSync(SqlConnection& c,
                                         const QList<AppTaskProjectsCompanion>& rows) const {
  upsertAll(c, tables_->appTaskProjects(), rows);
}
QCoro::Task<bool> TaskProjectsDao::upsertProjects(QList<AppTaskProjectsCompanion> rows,
                                                  WriteTicket ticket) const {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertProjectsSync(c, rows); };
  co_return co_await db_->runFor(ticket, job);
}

void TaskProjectsDao::upsertMembersSync(SqlConnection& c,
                                        const QList<AppTaskProjectMembersCompanion>& rows) const {
  upsertAll(c, tables_->appTaskProjectMembers(), rows);
}
QCoro::Task<bool> TaskProjectsDao::upsertMembers(QList<AppTaskProjectMembersCompanion> rows,
                                                 WriteTicket ticket) const {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertMembersSync(c, rows); };
  co_return co_await db_->runFor(ticket, job);
}

void TaskProjectsDao::upsertStagesSync(SqlConnection& c, const QList<AppTaskStagesCompanion>& rows) const {
  upsertAll(c, tables_->appTaskStages(), rows);
}
QCoro::Task<bool> TaskProjectsDao::upsertStages(QList<AppTaskStagesCompanion> rows,
                                                WriteTicket ticket) const {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertStagesSync(c, rows); };
  co_return co_await db_->runFor(ticket, job);
}

void TaskProjectsDao::upsertTagsSync(SqlConnection& c, const QList<AppTaskTagsCompanion>& rows) const {
  upsertAll(c, tables_->appTaskTags(), rows);
}
QCoro::Task<bool> TaskProjectsDao::upsertTags(QList<AppTaskTagsCompanion> rows, WriteTicket ticket) const {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertTagsSync(c, rows); };
  co_return co_await db_->runFor(ticket, job);
}

void TaskProjectsDao::deleteProjectsSync(SqlConnection& c, const QString& workspaceId,
                                         const QList<qint64>& projectIds) const {
  if (projectIds.isEmpty()) return;
  const auto* t = tables_;
  c.transaction([&] {
    deleteIds(c, t->appTaskProjects(), workspaceId, projectIds);
    const SqlExpr ofThem =
        projectsInWorkspace(workspaceId) && foundation::inList(u"project_id"_s, projectIds);
    c.deleteWhere(t->appTaskStages(), ofThem);
    c.deleteWhere(t->appTaskProjectMembers(), ofThem);
  });
}
QCoro::Task<> TaskProjectsDao::deleteProjects(QString workspaceId, QList<qint64> projectIds) const {
  if (projectIds.isEmpty()) co_return;
  auto job = [dao = *this, workspaceId, projectIds](SqlConnection& c) {
    dao.deleteProjectsSync(c, workspaceId, projectIds);
  };
  co_await db_->run(job);
}

void TaskProjectsDao::deleteMembersSync(SqlConnection& c, const QString& workspaceId,
                                        const QList<qint64>& memberIds) const {
  deleteIds(c, tables_->appTaskProjectMembers(), workspaceId, memberIds);
}
QCoro::Task<> TaskProjectsDao::deleteMembers(QString workspaceId, QList<qint64> memberIds) const {
  if (memberIds.isEmpty()) co_return;
  auto job = [dao = *this, workspaceId, memberIds](SqlConnection& c) {
    dao.deleteMembersSync(c, workspaceId, memberIds);
  };
  co_await db_->run(job);
}

void TaskProjectsDao::deleteStagesSync(SqlConnection& c, const QString& workspaceId,
                                       const QList<qint64>& stageIds) const {
  deleteIds(c, tables_->appTaskStages(), workspaceId, stageIds);
}
QCoro::Task<> TaskProjectsDao::deleteStages(QString workspaceId, QList<qint64> stageIds) const {
  if (stageIds.isEmpty()) co_return;
  auto job = [dao = *this, workspaceId, stageIds](SqlConnection& c) {
    dao.deleteStagesSync(c, workspaceId, stageIds);
  };
  co_await db_->run(job);
}

void TaskProjectsDao::deleteTagsSync(SqlConnection& c, const QString& workspaceId,
                                     const QList<qint64>& tagIds) const {
  deleteIds(c, tables_->appTaskTags(), workspaceId, tagIds);
}
QCoro::Task<> TaskProjectsDao::deleteTags(QString workspaceId, QList<qint64> tagIds) const {
  if (tagIds.isEmpty()) co_return;
  auto job = [dao = *this, workspaceId, tagIds](SqlConnection& c) {
    dao.deleteTagsSync(c, workspaceId, tagIds);
  };
  co_await db_->run(job);
}

void TaskProjectsDao::sweepAbsentSync(SqlConnection& c, const QString& workspaceId,
                                      const QSet<qint64>& memberIds, const QSet<qint64>& projectIds,
                                      const QSet<qint64>& stageIds, const QSet<qint64>& tagIds) const {
  const auto* t = tables_;
  c.transaction([&] {
    sweep(c, t->appTaskProjects(), workspaceId, projectIds);
    sweep(c, t->appTaskProjectMembers(), workspaceId, memberIds);
    sweep(c, t->appTaskStages(), workspaceId, stageIds);
    sweep(c, t->appTaskTags(), workspaceId, tagIds);
  });
}
QCoro::Task<> TaskProjectsDao::sweepAbsent(QString workspaceId, QSet<qint64> memberIds,
                                           QSet<qint64> projectIds, QSet<qint64> stageIds,
                                           QSet<qint64> tagIds) const {
  auto job = [dao = *this, workspaceId, memberIds, projectIds, stageIds, tagIds](SqlConnection& c) {
    dao.sweepAbsentSync(c, workspaceId, memberIds, projectIds, stageIds, tagIds);
  };
  return db_->run(job);
}

void TaskProjectsDao::replaceRemindersSync(SqlConnection& c, const QString& workspaceId,
                                           const QList<AppTaskRemindersCompanion>& rows) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.deleteWhere(t->appTaskReminders(), projectsInWorkspace(workspaceId));
    for (const auto& row : rows) c.insert(t->appTaskReminders(), row);
  });
}
QCoro::Task<bool> TaskProjectsDao::replaceReminders(QString workspaceId,
                                                    QList<AppTaskRemindersCompanion> rows,
                                                    WriteTicket ticket) const {
  auto job = [dao = *this, workspaceId, rows](SqlConnection& c) {
    dao.replaceRemindersSync(c, workspaceId, rows);
  };
  co_return co_await db_->runFor(ticket, job);
}

void TaskProjectsDao::clearAllSync(SqlConnection& c) const {
  const auto* t = tables_;
  c.transaction([&] {
    c.deleteWhere(t->appTaskProjects());
    c.deleteWhere(t->appTaskProjectMembers());
    c.deleteWhere(t->appTaskStages());
    c.deleteWhere(t->appTaskTags());
    c.deleteWhere(t->appTaskReminders());
  });
}
QCoro::Task<> TaskProjectsDao::clearAll() const {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  return db_->run(job);
}

}  // namespace halvoren
