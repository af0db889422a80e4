// ctest-label: realtime (the local database answers from its own thread)
// TasksDao writes on a real database: the plan rule against the local-change stamp, snapshots, purges,
// re-keying, the local role writes, and composing with a caller's transaction.
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

#include "app/core/storage/db/daos/tasks/tasks_test_support.h"

#include "foundation/sql/sql_error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

const QString wsWrites = u"7"_s;

AppTaskParticipantsCompanion person(const QString& key, qint64 userId, const QString& role) {
  return AppTaskParticipantsCompanion{
      .workspaceId = wsWrites, .taskLocalKey = key, .userId = userId, .role = role};
}
AppTaskChecklistItemsCompanion item(const QString& key, const QString& itemId, const QString& title,
                                    bool done = false) {
  return AppTaskChecklistItemsCompanion{.workspaceId = wsWrites,
                                        .taskLocalKey = key,
                                        .itemId = itemId,
                                        .title = title,
                                        .isDone = done,
                                        .position = 0,
                                        .payload = u"{}"_s};
}
AppTaskLinksCompanion personLink(const QString& key, qint64 target) {
  return AppTaskLinksCompanion{.workspaceId = wsWrites,
                               .taskLocalKey = key,
                               .kind = u"PERSON"_s,
                               .targetId = target,
                               .payload = u"{}"_s};
}

class TasksDaoWriteTest : public testing::TasksDbTest {
 protected:
  void SetUp() override {
    TasksDbTest::SetUp();
    dao_ = std::make_unique<TasksDao>(db_);
    ops_ = std::make_unique<TaskOpsDao>(db_);
  }

  // The server's version of task `id`: title, one participant, one link and the given checklist.
  static TaskWritePlan plan(qint64 id, qint64 updatedAtMs, const QString& title,
                            QList<AppTaskChecklistItemsCompanion> checklist = {}) {
    const QString key = u"s:"_s + QString::number(id);
    auto row = taskRow(wsWrites, key, title);
    row.serverId = id;
    row.updatedAtMs = updatedAtMs;
    row.syncedAtMs = 0;
    row.isDeleted = false;
    return TaskWritePlan{.localKey = key,
                         .serverUpdatedAtMs = updatedAtMs,
                         .task = row,
                         .participants = {person(key, 2, u"CREATOR"_s)},
                         .checklist = std::move(checklist),
                         .links = {personLink(key, 2)}};
  }
  TaskEntity task(const QString& key) {
    auto row = await(dao_->taskByKey(wsWrites, key));
    EXPECT_TRUE(row.has_value()) << key.toStdString();
    return row.value_or(TaskEntity{});
  }
  QStringList column(const QString& query) {
    return sql([&](SqlConnection& c) {
      QStringList out;
      for (const auto& r : c.select(query)) out.append(r.at(0).toText());
      return out;
    });
  }

  std::unique_ptr<TasksDao> dao_;
  std::unique_ptr<TaskOpsDao> ops_;
};

TEST_F(TasksDaoWriteTest, APlanAppliesAtTheStampAndIsSkippedWholeOneMillisecondBelowIt) {
  await(dao_->upsertServerTasks({plan(1, 100, u"v1"_s, {item(u"s:1"_s, u"s:10"_s, u"first"_s)})},
                                dao_->ticket()));
  await(dao_->writeLocal(wsWrites, u"s:1"_s, AppTasksCompanion{.title = u"edited"_s, .syncedAtMs = 500}));

  auto older = plan(1, 499, u"server before the edit"_s, {});
  older.participants = {person(u"s:1"_s, 3, u"CREATOR"_s)};
  older.links = {};
  await(dao_->upsertServerTasks({older}, dao_->ticket()));
  EXPECT_EQ(task(u"s:1"_s).title, u"edited"_s);
  EXPECT_EQ(task(u"s:1"_s).syncedAtMs, 500);
  EXPECT_EQ(column(u"SELECT user_id FROM task_participants"_s), QStringList{u"2"_s});
  EXPECT_EQ(count(u"task_links"_s), 1);
  EXPECT_EQ(count(u"task_checklist_items"_s), 1);

  await(dao_->upsertServerTasks({plan(1, 500, u"server at the edit"_s)}, dao_->ticket()));
  EXPECT_EQ(task(u"s:1"_s).title, u"server at the edit"_s);
  EXPECT_EQ(task(u"s:1"_s).syncedAtMs, 0);
  EXPECT_EQ(count(u"task_checklist_items"_s), 0);
}

TEST_F(TasksDaoWriteTest, APlanForAnUnknownKeyInsertsTheTaskWithItsChildRows) {
  await(dao_->upsertServerTasks(
      {plan(5, 10, u"new"_s, {item(u"s:5"_s, u"s:50"_s, u"a"_s), item(u"s:5"_s, u"s:51"_s, u"b"_s)})},
      dao_->ticket()));
  EXPECT_EQ(task(u"s:5"_s).title, u"new"_s);
  EXPECT_EQ(count(u"task_participants"_s, u"task_local_key = 's:5'"_s), 1);
  EXPECT_EQ(count(u"task_links"_s, u"task_local_key = 's:5'"_s), 1);
  EXPECT_EQ(count(u"task_checklist_items"_s, u"task_local_key = 's:5'"_s), 2);
}

TEST_F(TasksDaoWriteTest, APlanClearsATombstoneWhenNotOlderThanTheDeletion) {
  await(dao_->upsertServerTasks({plan(1, 100, u"v1"_s)}, dao_->ticket()));
  await(dao_->writeLocal(wsWrites, u"s:1"_s, AppTasksCompanion{.isDeleted = true, .syncedAtMs = 200}));
  await(dao_->upsertServerTasks({plan(1, 150, u"v2"_s)}, dao_->ticket()));
  EXPECT_TRUE(task(u"s:1"_s).isDeleted);
  await(dao_->upsertServerTasks({plan(1, 250, u"v3"_s)}, dao_->ticket()));
  EXPECT_FALSE(task(u"s:1"_s).isDeleted);
  EXPECT_EQ(task(u"s:1"_s).title, u"v3"_s);
}

TEST_F(TasksDaoWriteTest, ChecklistItemsChangedAfterTheVersionKeepTheirLocalState) {
  await(dao_->upsertServerTasks(
      {plan(1, 100, u"t"_s,
            {item(u"s:1"_s, u"s:10"_s, u"clean"_s), item(u"s:1"_s, u"s:11"_s, u"ticked"_s),
             item(u"s:1"_s, u"s:12"_s, u"gone"_s)})},
      dao_->ticket()));
  await(dao_->writeLocalChecklistDone(wsWrites, u"s:1"_s, u"s:11"_s, true, 300));
  await(dao_->insertLocalChecklistItem(
      AppTaskChecklistItemsCompanion{.workspaceId = wsWrites,
                                     .taskLocalKey = u"s:1"_s,
                                     .itemId = u"l:new"_s,
                                     .title = u"local"_s,
                                     .payload = u"{\"title\":\"local\",\"assigneeId\":null}"_s,
                                     .syncedAtMs = 301}));

  // The server's version (older than both local stamps) renames every item it still lists.
  await(dao_->upsertServerTasks(
      {plan(1, 200, u"t"_s,
            {item(u"s:1"_s, u"s:10"_s, u"clean renamed"_s), item(u"s:1"_s, u"s:11"_s, u"ticked renamed"_s)})},
      dao_->ticket()));
  EXPECT_EQ(
      column(
          u"SELECT item_id || '=' || title || '/' || is_done FROM task_checklist_items ORDER BY item_id"_s),
      (QStringList{u"l:new=local/0"_s, u"s:10=clean renamed/0"_s, u"s:11=ticked/1"_s}));

  // A version without a checklist drops the clean items only.
  await(dao_->upsertServerTasks({plan(1, 250, u"t"_s)}, dao_->ticket()));
  EXPECT_EQ(column(u"SELECT item_id FROM task_checklist_items ORDER BY item_id"_s),
            (QStringList{u"l:new"_s, u"s:11"_s}));
}

TEST_F(TasksDaoWriteTest, AnEmptySnapshotKeepsLocalTombstonedAndStampedTasksOnly) {
  await(dao_->upsertServerTasks(
      {plan(1, 10, u"clean"_s), plan(2, 10, u"stamped"_s), plan(3, 10, u"tombstone"_s)}, dao_->ticket()));
  await(
      dao_->writeLocal(wsWrites, u"s:2"_s, AppTasksCompanion{.title = u"stamped edit"_s, .syncedAtMs = 50}));
  await(dao_->writeLocal(wsWrites, u"s:3"_s, AppTasksCompanion{.isDeleted = true, .syncedAtMs = 51}));
  auto local = taskRow(wsWrites, u"l:1a2b"_s);
  local.syncedAtMs = 52;
  await(dao_->insertLocalTask(local, {person(u"l:1a2b"_s, 2, u"CREATOR"_s)}));
  insertTask(taskRow(wsWrites, u"l:3c4d"_s));  // local, its stamp already cleared after a refusal
  insertTask(taskRow(u"8"_s, u"s:1"_s));

  await(dao_->reconcile(wsWrites, {}, dao_->ticket()));
  EXPECT_EQ(column(u"SELECT workspace_id || '/' || local_key FROM tasks ORDER BY 1"_s),
            (QStringList{u"7/l:1a2b"_s, u"7/l:3c4d"_s, u"7/s:2"_s, u"7/s:3"_s, u"8/s:1"_s}));
  EXPECT_EQ(count(u"task_participants"_s, u"task_local_key = 's:1'"_s), 0);
}

TEST_F(TasksDaoWriteTest, ASnapshotKeepsTheTasksItListsAndATaskWhosePlanItSkipped) {
  await(dao_->upsertServerTasks({plan(1, 10, u"a"_s), plan(2, 10, u"b"_s), plan(3, 10, u"c"_s)},
                                dao_->ticket()));
  await(dao_->writeLocal(wsWrites, u"s:3"_s, AppTasksCompanion{.title = u"c edited"_s, .syncedAtMs = 90}));
  await(dao_->reconcile(wsWrites, {plan(1, 20, u"a2"_s), plan(3, 20, u"c2"_s)}, dao_->ticket()));
  EXPECT_EQ(column(u"SELECT local_key || '=' || title FROM tasks ORDER BY 1"_s),
            (QStringList{u"s:1=a2"_s, u"s:3=c edited"_s}));
}

TEST_F(TasksDaoWriteTest, PurgeFailsPendingOperationsWithTaskGoneAndKeepsOtherCodes) {
  await(dao_->upsertServerTasks(
      {plan(1, 10, u"parent"_s, {item(u"s:1"_s, u"s:10"_s, u"x"_s)}), plan(2, 10, u"sub"_s)},
      dao_->ticket()));
  await(dao_->writeLocal(wsWrites, u"s:2"_s, AppTasksCompanion{.parentLocalKey = u"s:1"_s}));
  await(ops_->insertOp(opRow(u"op-a"_s, wsWrites, u"s:1"_s, 1)));
  await(ops_->insertOp(opRow(u"op-b"_s, wsWrites, u"s:1"_s, 2)));
  await(ops_->markFailed(u"op-b"_s, u"TASK.FORBIDDEN"_s));
  await(ops_->insertOp(opRow(u"op-c"_s, u"8"_s, u"s:1"_s, 3)));  // same key, another workspace

  await(dao_->purgeTasks(wsWrites, {u"s:1"_s}));
  EXPECT_EQ(count(u"tasks"_s, u"local_key = 's:1'"_s), 0);
  for (const char* table : {"task_participants", "task_checklist_items", "task_links"}) {
    EXPECT_EQ(count(QString::fromLatin1(table), u"task_local_key = 's:1'"_s), 0) << table;
  }
  EXPECT_EQ(task(u"s:2"_s).parentLocalKey, u"s:1"_s);  // subtasks are not touched

  const auto queued = await(ops_->opsOf(wsWrites, u"s:1"_s));
  ASSERT_EQ(queued.size(), 2);
  EXPECT_EQ(queued[0].status, u"failed"_s);
  EXPECT_EQ(queued[0].lastErrorCode, TasksDao::taskGoneCode);
  EXPECT_EQ(queued[1].status, u"failed"_s);
  EXPECT_EQ(queued[1].lastErrorCode, u"TASK.FORBIDDEN"_s);
  EXPECT_EQ(await(ops_->opById(u"op-c"_s))->status, u"pending"_s);
}

TEST_F(TasksDaoWriteTest, RekeyingMovesTheTaskItsChildRowsSubtasksAndQueuedOperations) {
  auto local = taskRow(wsWrites, u"l:u1"_s, u"new task"_s);
  local.syncedAtMs = 40;
  await(dao_->insertLocalTask(local, {person(u"l:u1"_s, 2, u"CREATOR"_s)}));
  await(dao_->insertLocalChecklistItem(item(u"l:u1"_s, u"l:i1"_s, u"step"_s)));
  sql([t = &db_->appTaskLinks()](SqlConnection& c) { c.insert(*t, personLink(u"l:u1"_s, 9)); });
  auto sub = taskRow(wsWrites, u"l:u2"_s);
  sub.parentLocalKey = u"l:u1"_s;
  insertTask(sub);
  await(ops_->insertOp(opRow(u"op-1"_s, wsWrites, u"l:u1"_s, 40, u"createTask"_s)));
  await(ops_->insertOp(opRow(u"op-2"_s, wsWrites, u"l:u1"_s, 41)));

  await(dao_->rekeyTask(wsWrites, u"l:u1"_s, u"s:77"_s, 77, dao_->ticket()));
  const auto moved = task(u"s:77"_s);
  EXPECT_EQ(moved.serverId, 77);
  EXPECT_EQ(moved.syncedAtMs, 40);  // the stamp stays until the server's version is applied
  EXPECT_EQ(task(u"l:u2"_s).parentLocalKey, u"s:77"_s);
  for (const char* table : {"task_participants", "task_checklist_items", "task_links", "task_ops"}) {
    EXPECT_EQ(count(QString::fromLatin1(table), u"task_local_key = 's:77'"_s),
              1 + (QString::fromLatin1(table) == u"task_ops"_s))
        << table;
    EXPECT_EQ(count(QString::fromLatin1(table), u"task_local_key = 'l:u1'"_s), 0) << table;
  }
  EXPECT_EQ(count(u"tasks"_s, u"local_key = 'l:u1' OR parent_local_key = 'l:u1'"_s), 0);
}

// A pull sync stored the server's copy before the acknowledgement: the local row, with the changes it still
// carries, takes its place, and the server's items this device never had stay.
TEST_F(TasksDaoWriteTest, RekeyingOntoTheServersCopyMergesIntoOneRow) {
  await(dao_->upsertServerTasks({plan(77, 10, u"server copy"_s,
                                      {item(u"s:77"_s, u"s:5"_s, u"server item"_s),
                                       item(u"s:77"_s, u"s:6"_s, u"server copy of the local item"_s)})},
                                dao_->ticket()));
  auto local = taskRow(wsWrites, u"l:u1"_s, u"local title"_s);
  local.syncedAtMs = 5;
  await(dao_->insertLocalTask(local, {person(u"l:u1"_s, 3, u"CREATOR"_s)}));
  await(dao_->insertLocalChecklistItem(item(u"l:u1"_s, u"l:i1"_s, u"local item"_s)));
  await(dao_->insertLocalChecklistItem(item(u"l:u1"_s, u"s:6"_s, u"local state of the item"_s)));
  await(ops_->insertOp(opRow(u"op-1"_s, wsWrites, u"l:u1"_s, 5)));

  await(dao_->rekeyTask(wsWrites, u"l:u1"_s, u"s:77"_s, 77, dao_->ticket()));
  EXPECT_EQ(count(u"tasks"_s), 1);
  const auto merged = task(u"s:77"_s);
  EXPECT_EQ(merged.title, u"local title"_s);
  EXPECT_EQ(merged.syncedAtMs, 5);
  EXPECT_EQ(merged.serverId, 77);
  EXPECT_EQ(column(u"SELECT user_id FROM task_participants"_s), QStringList{u"3"_s});
  EXPECT_EQ(column(u"SELECT item_id || '=' || title FROM task_checklist_items ORDER BY item_id"_s),
            (QStringList{u"l:i1=local item"_s, u"s:5=server item"_s, u"s:6=local state of the item"_s}));
  EXPECT_EQ(await(ops_->opById(u"op-1"_s))->taskLocalKey, u"s:77"_s);

  // The same for an item acknowledged after the server's copy of it arrived.
  await(dao_->rekeyChecklistItem(wsWrites, u"s:77"_s, u"l:i1"_s, u"s:5"_s, dao_->ticket()));
  EXPECT_EQ(column(u"SELECT item_id || '=' || title FROM task_checklist_items ORDER BY item_id"_s),
            (QStringList{u"s:5=local item"_s, u"s:6=local state of the item"_s}));
}

TEST_F(TasksDaoWriteTest, InsertingALocalTaskTwiceFailsAndAddsNoParticipant) {
  auto local = taskRow(wsWrites, u"l:u1"_s);
  await(dao_->insertLocalTask(local, {person(u"l:u1"_s, 2, u"CREATOR"_s)}));
  EXPECT_THROW(await(dao_->insertLocalTask(local, {person(u"l:u1"_s, 3, u"ASSIGNEE"_s)})),
               foundation::SqlError);
  EXPECT_EQ(column(u"SELECT user_id FROM task_participants"_s), QStringList{u"2"_s});
}

TEST_F(TasksDaoWriteTest, LocalRoleWritesTouchOnlyTheirOwnRolesAndFlags) {
  auto row = taskRow(wsWrites, u"s:1"_s);
  row.roleDelegated = true;
  row.roleHelp = true;
  await(dao_->insertLocalTask(row,
                              {person(u"s:1"_s, 2, u"CREATOR"_s), person(u"s:1"_s, 3, u"ASSIGNEE"_s),
                               person(u"s:1"_s, 2, u"CO_EXECUTOR"_s), person(u"s:1"_s, 4, u"OBSERVER"_s)}));
  const QString roles = u"SELECT role || ':' || user_id FROM task_participants ORDER BY role, user_id"_s;

  await(dao_->writeLocalAssignee(wsWrites, u"s:1"_s, 2, 2, 60));
  EXPECT_EQ(column(roles),
            (QStringList{u"ASSIGNEE:2"_s, u"CO_EXECUTOR:2"_s, u"CREATOR:2"_s, u"OBSERVER:4"_s}));
  auto t = task(u"s:1"_s);
  EXPECT_TRUE(t.roleDo);
  EXPECT_TRUE(t.roleHelp);
  EXPECT_TRUE(t.roleDelegated);
  EXPECT_EQ(t.syncedAtMs, 60);

  await(dao_->writeLocalParticipants(wsWrites, u"s:1"_s, {5, 6}, 2, {2}, 61));
  EXPECT_EQ(column(roles), (QStringList{u"ASSIGNEE:2"_s, u"CO_EXECUTOR:5"_s, u"CO_EXECUTOR:6"_s,
                                        u"CREATOR:2"_s, u"OBSERVER:2"_s}));
  t = task(u"s:1"_s);
  EXPECT_FALSE(t.roleHelp);
  EXPECT_TRUE(t.roleWatch);
  EXPECT_TRUE(t.roleDo);
  EXPECT_EQ(t.syncedAtMs, 61);
}

TEST_F(TasksDaoWriteTest, ClearingTheStampCleansTheTaskAndItsChecklist) {
  await(dao_->upsertServerTasks({plan(1, 10, u"t"_s, {item(u"s:1"_s, u"s:10"_s, u"x"_s)})}, dao_->ticket()));
  await(dao_->writeLocal(wsWrites, u"s:1"_s, AppTasksCompanion{.status = u"DONE"_s, .syncedAtMs = 70}));
  await(dao_->writeLocalChecklistDone(wsWrites, u"s:1"_s, u"s:10"_s, true, 71));
  await(dao_->clearTaskStamp(wsWrites, u"s:1"_s));
  EXPECT_EQ(task(u"s:1"_s).syncedAtMs, 0);
  EXPECT_EQ(task(u"s:1"_s).status, u"DONE"_s);
  EXPECT_EQ(column(u"SELECT synced_at_ms || '/' || is_done FROM task_checklist_items"_s),
            QStringList{u"0/1"_s});
}

TEST_F(TasksDaoWriteTest, ALocalChangeAndItsOperationCommitOrRollBackTogether) {
  await(dao_->upsertServerTasks({plan(1, 10, u"before"_s)}, dao_->ticket()));
  await(ops_->insertOp(opRow(u"op-1"_s, wsWrites, u"s:1"_s, 80)));
  auto change = [dao = dao_.get(), ops = ops_.get()](SqlConnection& c) {
    c.transaction([&] {
      dao->writeLocalSync(c, wsWrites, u"s:1"_s, AppTasksCompanion{.title = u"after"_s, .syncedAtMs = 81});
      ops->insertOpSync(c, opRow(u"op-1"_s, wsWrites, u"s:1"_s, 81));  // a duplicate id: the whole unit fails
    });
  };
  EXPECT_THROW(sql(change), foundation::SqlError);
  EXPECT_EQ(task(u"s:1"_s).title, u"before"_s);
  EXPECT_EQ(task(u"s:1"_s).syncedAtMs, 0);
}

TEST_F(TasksDaoWriteTest, RoleLessKeysOfAProjectIncludeTombstones) {
  auto add = [&](const QString& key, qint64 project, bool role, bool deleted) {
    auto t = taskRow(wsWrites, key);
    t.projectId = project;
    t.roleWatch = role;
    t.isDeleted = deleted;
    insertTask(t);
  };
  add(u"s:1"_s, 40, false, false);
  add(u"s:2"_s, 40, true, false);
  add(u"s:3"_s, 40, false, true);
  add(u"s:4"_s, 41, false, false);
  EXPECT_EQ(await(dao_->roleLessTaskKeysInProject(wsWrites, 40)), (QStringList{u"s:1"_s, u"s:3"_s}));
}

TEST_F(TasksDaoWriteTest, ClearAllEmptiesTheFourTablesOfEveryWorkspace) {
  await(dao_->upsertServerTasks({plan(1, 10, u"t"_s, {item(u"s:1"_s, u"s:10"_s, u"x"_s)})}, dao_->ticket()));
  insertTask(taskRow(u"8"_s, u"s:2"_s));
  await(ops_->insertOp(opRow(u"op-1"_s, wsWrites, u"s:1"_s, 1)));
  await(dao_->clearAll());
  for (const char* table : {"tasks", "task_participants", "task_checklist_items", "task_links"}) {
    EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
  }
  EXPECT_EQ(count(u"task_ops"_s), 1);  // the queue has its own clear
}

// A reply that lands after a sign-out or a switch writes neither the server's tasks nor an acknowledgement.
TEST_F(TasksDaoWriteTest, AServerWriteWhoseSessionHasEndedWritesNothing) {
  await(dao_->insertLocalTask(taskRow(wsWrites, u"l:u1"_s), {}));
  await(dao_->insertLocalChecklistItem(item(u"l:u1"_s, u"l:i1"_s, u"step"_s)));
  const WriteTicket stale = dao_->ticket();
  db_->writeGate().advance();

  EXPECT_FALSE(await(dao_->upsertServerTasks({plan(1, 10, u"late"_s)}, stale)));
  EXPECT_FALSE(await(dao_->reconcile(wsWrites, {plan(2, 10, u"late"_s)}, stale)));
  EXPECT_FALSE(await(dao_->rekeyChecklistItem(wsWrites, u"l:u1"_s, u"l:i1"_s, u"s:5"_s, stale)));
  EXPECT_FALSE(await(dao_->rekeyTask(wsWrites, u"l:u1"_s, u"s:77"_s, 77, stale)));
  EXPECT_EQ(column(u"SELECT local_key FROM tasks"_s), QStringList{u"l:u1"_s})
      << "a server task or a re-key of the ended session was stored";
  EXPECT_EQ(column(u"SELECT item_id FROM task_checklist_items"_s), QStringList{u"l:i1"_s});

  EXPECT_TRUE(await(dao_->rekeyTask(wsWrites, u"l:u1"_s, u"s:77"_s, 77, dao_->ticket())));
  EXPECT_EQ(column(u"SELECT local_key FROM tasks"_s), QStringList{u"s:77"_s});
}

}  // namespace
}  // namespace halvoren
