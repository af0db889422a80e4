// The reads of TasksDao; its writes are in tasks_dao_writes.cpp.
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/search_query.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

// Due tasks before undated ones, then due time, creation time and key.
const QString kListOrder = u"due_at_ms IS NULL, due_at_ms, created_at_ms, local_key"_s;
// Unstaged tasks first (NULL sorts first), ranked before unranked; BINARY collation compares ranks by bytes.
const QString kBoardOrder = u"stage_id, board_rank IS NULL, board_rank, created_at_ms, local_key"_s;
constexpr qint64 kSearchLimit = 20;

SqlExpr tasksInWorkspace(const QString& workspaceId) {
  return SqlExpr(u"workspace_id = ?"_s, {SqlValue(workspaceId)});
}
SqlExpr live() { return SqlExpr(u"is_deleted = 0"_s); }
SqlExpr openTasks() { return live() && SqlExpr(u"status <> ?"_s, {SqlValue(u"DONE"_s)}); }
SqlExpr ofTask(const QString& workspaceId, const QString& taskLocalKey) {
  return tasksInWorkspace(workspaceId) && SqlExpr(u"task_local_key = ?"_s, {SqlValue(taskLocalKey)});
}

std::optional<TaskEntity> readTask(SqlConnection& c, const AppDatabaseTables& t, const QString& workspaceId,
                                   const QString& localKey) {
  const auto rows = c.selectRows(
      t.appTasks(), tasksInWorkspace(workspaceId) && SqlExpr(u"local_key = ?"_s, {SqlValue(localKey)}));
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

std::optional<qint64> optionalInteger(const SqlValue& value) {
  if (value.isNull()) return std::nullopt;
  return value.toInt64();
}

}  // namespace

TasksDao::TasksDao(std::shared_ptr<AppDatabase> db) : db_(std::move(db)), tables_(db_.get()) {}

WriteTicket TasksDao::ticket() const { return db_->writeGate().ticket(); }

QCoro::Task<std::optional<TaskEntity>> TasksDao::taskByKey(QString workspaceId, QString localKey) const {
  auto job = [t = tables_, workspaceId, localKey](SqlConnection& c) {
    return readTask(c, *t, workspaceId, localKey);
  };
  return db_->run(job);
}

std::optional<TaskEntity> TasksDao::taskByKeySync(SqlConnection& c, const QString& workspaceId,
                                                  const QString& localKey) const {
  return readTask(c, *tables_, workspaceId, localKey);
}

foundation::Stream<std::optional<TaskEntity>> TasksDao::watchTask(QString workspaceId,
                                                                  QString localKey) const {
  auto query = [t = tables_, workspaceId, localKey](SqlConnection& c) {
    return readTask(c, *t, workspaceId, localKey);
  };
  return db_->watch({u"tasks"_s}, query);
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchTaskList(QString workspaceId, SqlExpr condition,
                                                              QString orderBy, QStringList tables) const {
  auto query = [t = tables_, where = tasksInWorkspace(workspaceId) && condition, orderBy](SqlConnection& c) {
    return c.selectRows(t->appTasks(), where, orderBy);
  };
  return db_->watch(std::move(tables), query);
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchAllLive(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId), live(), kListOrder, {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchDoing(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId), openTasks() && SqlExpr(u"(role_do = 1 OR role_help = 1)"_s),
                       kListOrder, {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchHelping(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId), openTasks() && SqlExpr(u"role_help = 1"_s), kListOrder,
                       {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchDelegated(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId), openTasks() && SqlExpr(u"role_delegated = 1"_s), kListOrder,
                       {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchWatching(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId), openTasks() && SqlExpr(u"role_watch = 1"_s), kListOrder,
                       {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchMineForPlanning(QString workspaceId) const {
  return watchTaskList(std::move(workspaceId),
                       openTasks() && SqlExpr(u"(role_do = 1 OR role_help = 1 OR role_delegated = 1)"_s),
                       kListOrder, {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchScopeTasks(QString workspaceId, QString scopeType,
                                                                qint64 scopeId) const {
  return watchTaskList(
      std::move(workspaceId),
      live() && SqlExpr(u"scope_type = ? AND scope_id = ?"_s, {SqlValue(scopeType), SqlValue(scopeId)}),
      kListOrder, {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchPersonTasks(QString workspaceId, qint64 userId) const {
  // IN over the sub-select lists a task linked twice to the same person once.
  const SqlExpr linked(
      u"local_key IN (SELECT task_local_key FROM task_links WHERE workspace_id = ? AND kind = ? AND target_id = ?)"_s,
      {SqlValue(workspaceId), SqlValue(u"PERSON"_s), SqlValue(userId)});
  return watchTaskList(std::move(workspaceId), live() && linked, kListOrder, {u"tasks"_s, u"task_links"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchSubtasks(QString workspaceId,
                                                              QString parentLocalKey) const {
  return watchTaskList(std::move(workspaceId),
                       live() && SqlExpr(u"parent_local_key = ?"_s, {SqlValue(parentLocalKey)}), kListOrder,
                       {u"tasks"_s});
}

foundation::Stream<QList<TaskEntity>> TasksDao::watchProjectTasks(QString workspaceId,
                                                                  qint64 projectId) const {
  return watchTaskList(std::move(workspaceId), live() && SqlExpr(u"project_id = ?"_s, {SqlValue(projectId)}),
                       kBoardOrder, {u"tasks"_s});
}

foundation::Stream<QList<TaskParticipantEntity>> TasksDao::watchParticipants(QString workspaceId,
                                                                             QString taskLocalKey) const {
  auto query = [t = tables_, where = ofTask(workspaceId, taskLocalKey)](SqlConnection& c) {
    return c.selectRows(t->appTaskParticipants(), where);
  };
  return db_->watch({u"task_participants"_s}, query);
}

foundation::Stream<QList<TaskChecklistItemEntity>> TasksDao::watchChecklist(QString workspaceId,
                                                                            QString taskLocalKey) const {
  auto query = [t = tables_, where = ofTask(workspaceId, taskLocalKey)](SqlConnection& c) {
    return c.selectRows(t->appTaskChecklistItems(), where, u"position, item_id"_s);
  };
  return db_->watch({u"task_checklist_items"_s}, query);
}

foundation::Stream<QList<TaskLinkEntity>> TasksDao::watchLinks(QString workspaceId,
                                                               QString taskLocalKey) const {
  auto query = [t = tables_, where = ofTask(workspaceId, taskLocalKey)](SqlConnection& c) {
    return c.selectRows(t->appTaskLinks(), where);
  };
  return db_->watch({u"task_links"_s}, query);
}

QCoro::Task<QList<TaskEntity>> TasksDao::searchTasks(QString workspaceId, QString query) const {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) co_return QList<TaskEntity>{};
  // lower() folds ASCII only: Cyrillic capitals keep their code-point order, as the lists elsewhere expect.
  auto job = [t = tables_, where = tasksInWorkspace(workspaceId) && live() &&
                                   searchContains(u"title"_s, trimmed)](SqlConnection& c) {
    return c.selectRows(t->appTasks(), where, u"lower(title), local_key"_s, kSearchLimit);
  };
  co_return co_await db_->run(job);
}

foundation::Stream<QList<TaskCountRow>> TasksDao::watchCountRows(QString workspaceId) const {
  auto query = [workspaceId](SqlConnection& c) {
    QList<TaskCountRow> rows;
    c.forEachRow(
        u"SELECT status, due_at_ms, role_do, role_delegated, role_help FROM tasks WHERE workspace_id = ? AND is_deleted = 0"_s,
        {SqlValue(workspaceId)}, [&](const foundation::SqlStatement& s) {
          rows.append(TaskCountRow{.status = s.columnText(0),
                                   .dueAtMs = optionalInteger(s.columnValue(1)),
                                   .roleDo = s.columnInt64(2) != 0,
                                   .roleDelegated = s.columnInt64(3) != 0,
                                   .roleHelp = s.columnInt64(4) != 0});
        });
    return rows;
  };
  return db_->watch({u"tasks"_s}, query);
}

foundation::Stream<QList<ProjectTaskStatRow>> TasksDao::watchProjectTaskStats(QString workspaceId) const {
  auto query = [workspaceId](SqlConnection& c) {
    QList<ProjectTaskStatRow> rows;
    c.forEachRow(
        u"SELECT project_id, status, due_at_ms FROM tasks "
        u"WHERE workspace_id = ? AND is_deleted = 0 AND project_id IS NOT NULL"_s,
        {SqlValue(workspaceId)}, [&](const foundation::SqlStatement& s) {
          rows.append(ProjectTaskStatRow{.projectId = s.columnInt64(0),
                                         .status = s.columnText(1),
                                         .dueAtMs = optionalInteger(s.columnValue(2))});
        });
    return rows;
  };
  return db_->watch({u"tasks"_s}, query);
}

}  // namespace halvoren
