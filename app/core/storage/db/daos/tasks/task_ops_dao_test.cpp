// ctest-label: realtime (the local database answers from its own thread)
// TaskOpsDao on a real database: queue order, the per-workspace queue, failing and retrying, and clearing.
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"

#include "app/core/storage/db/daos/tasks/tasks_test_support.h"

#include "foundation/sql/sql_error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString ws = u"7"_s;
const QString me = u"42"_s;  // the owner opRow gives by default

QStringList idsOf(const QList<TaskOpEntity>& rows) {
  QStringList ids;
  for (const auto& r : rows) ids.append(r.opId);
  return ids;
}

class TaskOpsDaoTest : public testing::TasksDbTest {
 protected:
  void SetUp() override {
    TasksDbTest::SetUp();
    dao_ = std::make_unique<TaskOpsDao>(db_);
  }
  void queue(const QString& opId, const QString& workspaceId, const QString& task, qint64 at) {
    await(dao_->insertOp(opRow(opId, workspaceId, task, at)));
  }
  std::unique_ptr<TaskOpsDao> dao_;
};

TEST_F(TaskOpsDaoTest, TheQueueIsPerWorkspaceOldestFirstAndOpIdBreaksTies) {
  queue(u"b-second-run"_s, ws, u"s:2"_s, 100);  // same enqueue time as an operation of an earlier run
  queue(u"c"_s, ws, u"s:1"_s, 101);
  queue(u"a-first-run"_s, ws, u"s:1"_s, 100);
  queue(u"d"_s, ws, u"s:1"_s, 99);
  queue(u"z-other"_s, u"8"_s, u"s:1"_s, 1);  // another workspace's row, same task key, oldest of all

  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, me))),
            (QStringList{u"d"_s, u"a-first-run"_s, u"b-second-run"_s, u"c"_s}));
  EXPECT_EQ(idsOf(await(dao_->opsOf(ws, u"s:1"_s))), (QStringList{u"d"_s, u"a-first-run"_s, u"c"_s}));
  EXPECT_EQ(idsOf(firstOf(dao_->watchOps(ws))),
            (QStringList{u"d"_s, u"a-first-run"_s, u"b-second-run"_s, u"c"_s}));
  EXPECT_EQ(idsOf(await(dao_->pendingOps(u"8"_s, me))), QStringList{u"z-other"_s});
  EXPECT_TRUE(await(dao_->pendingOps(u"9"_s, me)).isEmpty());
}

TEST_F(TaskOpsDaoTest, AFailedOperationLeavesThePendingListAndComesBackOnRetryWithItsAttempts) {
  queue(u"a"_s, ws, u"s:1"_s, 1);
  queue(u"b"_s, ws, u"s:1"_s, 2);
  queue(u"c"_s, ws, u"s:2"_s, 3);
  EXPECT_EQ(await(dao_->incrementAttempts(u"a"_s)), 1);
  EXPECT_EQ(await(dao_->incrementAttempts(u"a"_s)), 1);

  EXPECT_EQ(await(dao_->markFailed(u"a"_s, u"TASK.FORBIDDEN"_s)), 1);
  EXPECT_EQ(await(dao_->markFailed(u"b"_s, std::nullopt)), 1);
  auto b = await(dao_->opById(u"b"_s));
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->status, u"failed"_s);
  EXPECT_FALSE(b->lastErrorCode.has_value());
  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, me))), QStringList{u"c"_s});
  EXPECT_EQ(await(dao_->failedTaskKeys(ws)), QSet<QString>{u"s:1"_s});  // once, though two failed

  EXPECT_EQ(await(dao_->markPending(u"a"_s)), 1);
  const auto a = await(dao_->opById(u"a"_s));
  EXPECT_EQ(a->status, u"pending"_s);
  EXPECT_FALSE(a->lastErrorCode.has_value());
  EXPECT_EQ(a->attempts, 2);
  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, me))), (QStringList{u"a"_s, u"c"_s}));
}

TEST_F(TaskOpsDaoTest, OnlyTheSignedInUsersOwnOperationsAreHandedOutForSending) {
  await(dao_->insertOp(opRow(u"mine"_s, ws, u"s:1"_s, 1)));
  await(dao_->insertOp(opRow(u"someone-elses"_s, ws, u"s:1"_s, 2, u"updateTask"_s, u"8"_s)));
  await(dao_->insertOp(opRow(u"no-owner"_s, ws, u"s:1"_s, 3, u"updateTask"_s, std::nullopt)));
  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, me))), QStringList{u"mine"_s});
  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, u"8"_s))), QStringList{u"someone-elses"_s});
}

TEST_F(TaskOpsDaoTest, UnknownIdsChangeNothingAndADuplicateIdIsRefused) {
  queue(u"a"_s, ws, u"s:1"_s, 1);
  EXPECT_EQ(await(dao_->markFailed(u"nope"_s, u"X"_s)), 0);
  EXPECT_EQ(await(dao_->markPending(u"nope"_s)), 0);
  EXPECT_EQ(await(dao_->deleteOp(u"nope"_s)), 0);
  EXPECT_FALSE(await(dao_->opById(u"nope"_s)).has_value());
  EXPECT_THROW(queue(u"a"_s, ws, u"s:9"_s, 5), foundation::SqlError);
  EXPECT_EQ(await(dao_->opById(u"a"_s))->taskLocalKey, u"s:1"_s);
}

TEST_F(TaskOpsDaoTest, DeletingATasksOperationsStaysInsideItsWorkspace) {
  queue(u"a"_s, ws, u"s:1"_s, 1);
  queue(u"b"_s, ws, u"s:1"_s, 2);
  queue(u"c"_s, ws, u"s:2"_s, 3);
  queue(u"d"_s, u"8"_s, u"s:1"_s, 4);
  EXPECT_EQ(await(dao_->markFailed(u"b"_s, u"X"_s)), 1);
  EXPECT_EQ(await(dao_->deleteOpsOfTask(ws, u"s:1"_s)), 2);
  EXPECT_EQ(idsOf(await(dao_->pendingOps(ws, me))), QStringList{u"c"_s});
  EXPECT_EQ(idsOf(await(dao_->pendingOps(u"8"_s, me))), QStringList{u"d"_s});
}

TEST_F(TaskOpsDaoTest, WatchersSeeEveryCommittedChangeAndClearAllEmptiesEveryWorkspace) {
  QList<QStringList> seen;
  auto sub = dao_->watchOps(ws).listen([&](const QList<TaskOpEntity>& rows) { seen.append(idsOf(rows)); });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));
  queue(u"a"_s, ws, u"s:1"_s, 1);
  queue(u"b"_s, u"8"_s, u"s:1"_s, 1);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return seen.contains(QStringList{u"a"_s}); },
                                             std::chrono::seconds(10)));

  EXPECT_EQ(await(dao_->clearAll()), 2);
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return seen.last().isEmpty(); }, std::chrono::seconds(10)));
  EXPECT_EQ(count(u"task_ops"_s), 0);
}

}  // namespace
}  // namespace halvoren
