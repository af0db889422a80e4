// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/tasks/data/task_row_builders.h"
#include "app/features/tasks/data/tasks_data_test_support.h"
#include "app/features/tasks/domain/task_payload.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;

class TasksRepositoryTest : public testing::TasksDataTest {};

TEST_F(TasksRepositoryTest, AStampedLocalChangeHoldsOffAnOlderServerVersionButNotTheAuthoritativeOne) {
  const qint64 localEdit = DateTime::utc(2026, 1, 1, 11).millisecondsSinceEpoch();
  seedServerTask(5, localEdit);
  run([t = tasks]() { return t->writeLocal(ws, u"s:5"_s, AppTasksCompanion{.title = u"Local title"_s}); });
  const api::TaskResponse older = taskRecord(5, "2026-01-01T10:00:00.000Z", {{"title", "Server title"}});

  run([t = tasks, plan = TaskRowBuilders::taskPlan(ws, me, older)]() {
    return t->upsertServerTasks({plan}, t->ticket());
  });
  EXPECT_EQ(taskAt(u"s:5"_s)->title, u"Local title"_s) << "an older server version undid a pending change";

  run([r = repo, older]() { return r->applyAuthoritativeTask(me, older, ws, r->ticket()); });
  const auto landed = taskAt(u"s:5"_s);
  EXPECT_EQ(landed->title, u"Server title"_s);
  EXPECT_EQ(landed->syncedAtMs, 0);

  // A newer server version replaces a row whose change is older.
  run([t = tasks]() {
    return t->writeLocal(ws, u"s:5"_s, AppTasksCompanion{.title = u"Mine"_s, .syncedAtMs = 1});
  });
  const api::TaskResponse newer = taskRecord(5, "2026-01-02T10:00:00.000Z", {{"title", "Newer"}});
  run([t = tasks, plan = TaskRowBuilders::taskPlan(ws, me, newer)]() {
    return t->upsertServerTasks({plan}, t->ticket());
  });
  EXPECT_EQ(taskAt(u"s:5"_s)->title, u"Newer"_s);
}

TEST_F(TasksRepositoryTest, ThePlanDerivesRolesAndParticipantRowsForTheCurrentUser) {
  const Json participants =
      Json::array({{{"userId", me}, {"role", "CO_EXECUTOR"}, {"createdAt", "2026-01-01T09:00:00Z"}},
                   {{"userId", me}, {"role", "OBSERVER"}, {"createdAt", "2026-01-01T09:00:00Z"}},
                   {{"userId", 3}, {"role", "OBSERVER"}, {"createdAt", "2026-01-01T09:00:00Z"}}});
  const TaskWritePlan plan =
      TaskRowBuilders::taskPlan(ws, me,
                                taskRecord(8, "2026-01-01T10:00:00.000Z",
                                           {{"creatorId", me},
                                            {"assigneeId", me},
                                            {"participants", participants},
                                            {"parentTaskId", 4},
                                            {"dueAt", "2026-02-01T12:00:00.123456Z"}}));
  EXPECT_EQ(plan.localKey, u"s:8"_s);
  EXPECT_EQ(plan.serverUpdatedAtMs, DateTime::utc(2026, 1, 1, 10).millisecondsSinceEpoch());
  QStringList roles;
  for (const auto& p : plan.participants) {
    roles.append(QString::number(*p.userId.value()) + u':' + *p.role.value());
  }
  EXPECT_EQ(roles, (QStringList{u"42:CREATOR"_s, u"42:ASSIGNEE"_s, u"42:CO_EXECUTOR"_s, u"42:OBSERVER"_s,
                                u"3:OBSERVER"_s}));

  run([t = tasks, plan]() { return t->upsertServerTasks({plan}, t->ticket()); });
  const auto row = taskAt(u"s:8"_s);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->roleDo && row->roleDelegated && row->roleHelp && row->roleWatch);
  EXPECT_EQ(row->parentLocalKey, u"s:4"_s);
  EXPECT_EQ(row->dueAtMs, DateTime::utc(2026, 2, 1, 12, 0, 0, 123).millisecondsSinceEpoch());
  EXPECT_EQ(TaskPayload::decode(row->payload).integer("id"), 8);  // the whole record is kept
}

TEST_F(TasksRepositoryTest, AServerTaskWithoutChecklistDropsServerItemsAndKeepsLocalOnes) {
  run([r = repo]() {
    return r->applyAuthoritativeTask(
        me,
        taskRecord(5, "2026-01-01T10:00:00.000Z",
                   {{"checklist", Json::array({itemJson(1, 5, "one", true), itemJson(2, 5, "two", false)})}}),
        ws, r->ticket());
  });
  run([t = tasks]() {
    return t->insertLocalChecklistItem(AppTaskChecklistItemsCompanion::insert(
        ws, u"s:5"_s, u"l:new"_s, u"new"_s, u"{}"_s, {.syncedAtMs = 99}));
  });
  const auto before = itemsOf(u"s:5"_s);
  ASSERT_EQ(before.size(), 3);
  EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                          [](const auto& item) { return item.itemId == u"s:1"_s && item.isDone; }));

  run([t = tasks, plan = TaskRowBuilders::taskPlan(ws, me, taskRecord(5, "2026-01-01T11:00:00.000Z"))]() {
    return t->upsertServerTasks({plan}, t->ticket());
  });
  const auto items = itemsOf(u"s:5"_s);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items.first().itemId, u"l:new"_s);
}

TEST_F(TasksRepositoryTest, ListsMapRowsAndReportADamagedRowAsAnErrorWithoutClosing) {
  seedServerTask(1, 0, uR"({"priority":"HIGH"})"_s);
  QList<QList<Task>> emissions;
  int errors = 0;
  auto sub = repo->watchAllLive(ws).listen([&](const QList<Task>& tasks) { emissions.append(tasks); },
                                           [&](std::exception_ptr) { ++errors; });
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return emissions.size() == 1; }, std::chrono::seconds(10)));
  EXPECT_TRUE(emissions.first().first().isHighPriority());

  seedServerTask(2, 0, uR"({"assigneeId":"not a number"})"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return errors == 1; }, std::chrono::seconds(10)));

  exec(u"DELETE FROM tasks WHERE local_key = 's:2'"_s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return emissions.size() == 2; }, std::chrono::seconds(10)))
      << "the stream closed after the error";
  EXPECT_EQ(emissions.last().size(), 1);
}

TEST_F(TasksRepositoryTest, ADeletedTaskKeepsItsDetailButLeavesTheLists) {
  seedServerTask(3);
  exec(u"UPDATE tasks SET is_deleted = 1 WHERE local_key = 's:3'"_s);
  EXPECT_TRUE(firstOf(repo->watchAllLive(ws)).isEmpty());
  const auto detail = firstOf(repo->watchTaskDetail(ws, u"s:3"_s));
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->serverId, 3);
  EXPECT_FALSE(firstOf(repo->watchTaskDetail(ws, u"s:4"_s)).has_value());
}

TEST_F(TasksRepositoryTest, ProjectBoardsListUnstagedFirstAndUnrankedLastWithinAStage) {
  struct Seed {
    const char* key;
    std::optional<qint64> stage;
    std::optional<QString> rank;
  };
  const Seed seeds[] = {{"s:1", 2, std::nullopt}, {"s:2", 2, u"V"_s}, {"s:3", std::nullopt, std::nullopt},
                        {"s:4", 1, u"l"_s},       {"s:5", 2, u"G"_s}, {"s:6", 2, u"a"_s},
                        {"s:7", 2, u"Z"_s}};
  for (const Seed& s : seeds) {
    auto row = taskRow(ws, QString::fromLatin1(s.key));
    row.projectId = 10;
    row.stageId = foundation::ColumnValue<qint64>::ofNullable(s.stage);
    row.boardRank = foundation::ColumnValue<QString>::ofNullable(s.rank);
    insertTask(row);
  }
  QStringList keys;
  for (const Task& t : firstOf(repo->watchProjectTasks(ws, 10))) keys.append(t.localKey);
  EXPECT_EQ(keys, (QStringList{u"s:3"_s, u"s:4"_s, u"s:5"_s, u"s:2"_s, u"s:7"_s, u"s:6"_s, u"s:1"_s}));
}

}  // namespace
}  // namespace halvoren
