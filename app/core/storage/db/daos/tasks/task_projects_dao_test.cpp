// ctest-label: realtime (the local database answers from its own thread)
// TaskProjectsDao on a real database: name order, the watermark of the upserts, deletes and the sweep after a
// snapshot (per workspace, clean rows only), reminders replaced as one unit.
#include "app/core/storage/db/daos/tasks/task_projects_dao.h"

#include "app/core/storage/db/daos/tasks/tasks_test_support.h"

#include "foundation/sql/sql_error.h"

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

const QString wsProjects = u"7"_s;

AppTaskProjectsCompanion project(qint64 id, const QString& name, qint64 updatedAtMs = 0,
                                 const QString& workspaceId = wsProjects) {
  return AppTaskProjectsCompanion::insert(workspaceId, id, u"{}"_s, name, {.updatedAtMs = updatedAtMs});
}
AppTaskProjectMembersCompanion member(qint64 id, qint64 projectId, qint64 userId,
                                      const QString& workspaceId = wsProjects) {
  return AppTaskProjectMembersCompanion{.workspaceId = workspaceId,
                                        .id = id,
                                        .projectId = projectId,
                                        .userId = userId,
                                        .role = u"MEMBER"_s,
                                        .payload = u"{}"_s};
}
AppTaskStagesCompanion stage(qint64 id, qint64 projectId, qint64 sortOrder,
                             const QString& workspaceId = wsProjects) {
  return AppTaskStagesCompanion{.workspaceId = workspaceId,
                                .id = id,
                                .projectId = projectId,
                                .name = u"stage"_s,
                                .sortOrder = sortOrder,
                                .payload = u"{}"_s};
}
AppTaskTagsCompanion tag(qint64 id, const QString& name, const QString& workspaceId = wsProjects) {
  return AppTaskTagsCompanion{.workspaceId = workspaceId, .id = id, .name = name, .payload = u"{}"_s};
}
AppTaskRemindersCompanion reminder(qint64 id, const QString& workspaceId = wsProjects) {
  return AppTaskRemindersCompanion{
      .workspaceId = workspaceId, .id = id, .taskId = 1, .remindAtMs = 1000, .payload = u"{}"_s};
}

template <typename Row>
QStringList namesOf(const QList<Row>& rows) {
  QStringList out;
  for (const auto& r : rows) out.append(r.name);
  return out;
}

class TaskProjectsDaoTest : public testing::TasksDbTest {
 protected:
  void SetUp() override {
    TasksDbTest::SetUp();
    dao_ = std::make_unique<TaskProjectsDao>(db_);
  }
  QStringList rowsOf(const QString& table) {
    return sql([&](SqlConnection& c) {
      QStringList out;
      for (const auto& r : c.select(u"SELECT workspace_id || '/' || id FROM "_s + table + u" ORDER BY 1"_s)) {
        out.append(r.at(0).toText());
      }
      return out;
    });
  }
  std::unique_ptr<TaskProjectsDao> dao_;
};

TEST_F(TaskProjectsDaoTest, NamesSortWithAsciiFoldingOnly) {
  await(dao_->upsertProjects({project(1, u"c"_s), project(2, u"B"_s), project(3, u"a"_s), project(4, u"а"_s),
                              project(5, u"Б"_s), project(6, u"Z"_s, 0, u"8"_s)},
                             dao_->ticket()));
  // Latin capitals fold among the small letters; Cyrillic keeps code-point order (capitals first).
  EXPECT_EQ(namesOf(firstOf(dao_->watchProjects(wsProjects))),
            (QStringList{u"a"_s, u"B"_s, u"c"_s, u"Б"_s, u"а"_s}));
  await(dao_->upsertTags({tag(1, u"c"_s), tag(2, u"B"_s), tag(3, u"a"_s)}, dao_->ticket()));
  EXPECT_EQ(namesOf(firstOf(dao_->watchTags(wsProjects))), (QStringList{u"a"_s, u"B"_s, u"c"_s}));
}

TEST_F(TaskProjectsDaoTest, AnOlderServerRecordStillReplacesACleanRowButNotANewerLocalStamp) {
  await(dao_->upsertProjects({project(1, u"newer"_s, 500), project(2, u"stamped"_s, 10)}, dao_->ticket()));
  exec(u"UPDATE task_projects SET synced_at_ms = 900 WHERE id = 2"_s);
  await(dao_->upsertProjects({project(1, u"older"_s, 100), project(2, u"server"_s, 899)}, dao_->ticket()));
  const auto one = firstOf(dao_->watchProject(wsProjects, 1));
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->name, u"older"_s);
  EXPECT_EQ(one->updatedAtMs, 100);
  EXPECT_EQ(firstOf(dao_->watchProject(wsProjects, 2))->name, u"stamped"_s);
  EXPECT_FALSE(firstOf(dao_->watchProject(u"8"_s, 1)).has_value());
}

TEST_F(TaskProjectsDaoTest, DeletingAProjectTakesItsStagesAndMembersButNotTasksOrSubprojects) {
  auto sub = project(2, u"sub"_s);
  sub.parentId = 1;
  await(dao_->upsertProjects({project(1, u"p"_s), sub, project(1, u"same id elsewhere"_s, 0, u"8"_s)},
                             dao_->ticket()));
  await(dao_->upsertStages({stage(10, 1, 0), stage(11, 2, 0), stage(12, 1, 0, u"8"_s)}, dao_->ticket()));
  await(dao_->upsertMembers({member(20, 1, 5), member(21, 2, 5)}, dao_->ticket()));
  auto task = taskRow(wsProjects, u"s:1"_s);
  task.projectId = 1;
  insertTask(task);

  await(dao_->deleteProjects(wsProjects, {}));
  EXPECT_EQ(rowsOf(u"task_projects"_s).size(), 3);
  await(dao_->deleteProjects(wsProjects, {1}));
  EXPECT_EQ(rowsOf(u"task_projects"_s), (QStringList{u"7/2"_s, u"8/1"_s}));
  EXPECT_EQ(rowsOf(u"task_stages"_s), (QStringList{u"7/11"_s, u"8/12"_s}));
  EXPECT_EQ(rowsOf(u"task_project_members"_s), QStringList{u"7/21"_s});
  EXPECT_EQ(count(u"tasks"_s, u"project_id = 1"_s), 1);
  EXPECT_EQ(firstOf(dao_->watchProject(wsProjects, 2))->parentId, 1);
}

TEST_F(TaskProjectsDaoTest, DeletesByIdStayInTheirWorkspace) {
  await(dao_->upsertStages({stage(10, 1, 0), stage(10, 1, 0, u"8"_s)}, dao_->ticket()));
  await(dao_->upsertTags({tag(30, u"t"_s), tag(30, u"t"_s, u"8"_s)}, dao_->ticket()));
  await(dao_->upsertMembers({member(20, 1, 5), member(20, 1, 5, u"8"_s)}, dao_->ticket()));
  await(dao_->deleteStages(u"9"_s, {10}));
  await(dao_->deleteStages(wsProjects, {}));
  EXPECT_EQ(rowsOf(u"task_stages"_s).size(), 2);
  await(dao_->deleteStages(wsProjects, {10}));
  await(dao_->deleteTags(wsProjects, {30}));
  await(dao_->deleteMembers(wsProjects, {20}));
  EXPECT_EQ(rowsOf(u"task_stages"_s), QStringList{u"8/10"_s});
  EXPECT_EQ(rowsOf(u"task_tags"_s), QStringList{u"8/30"_s});
  EXPECT_EQ(rowsOf(u"task_project_members"_s), QStringList{u"8/20"_s});
}

TEST_F(TaskProjectsDaoTest, SweepingRemovesTheCleanRowsASnapshotOmitsInItsWorkspaceOnly) {
  for (const QString& w : {wsProjects, u"8"_s}) {
    await(dao_->upsertProjects({project(1, u"a"_s, 0, w), project(2, u"b"_s, 0, w)}, dao_->ticket()));
    await(dao_->upsertMembers({member(20, 1, 5, w), member(21, 1, 6, w)}, dao_->ticket()));
    await(dao_->upsertStages({stage(10, 1, 0, w), stage(11, 1, 1, w)}, dao_->ticket()));
    await(dao_->upsertTags({tag(30, u"x"_s, w), tag(31, u"y"_s, w)}, dao_->ticket()));
  }
  exec(u"UPDATE task_tags SET synced_at_ms = 5 WHERE workspace_id = '7' AND id = 31"_s);

  await(dao_->sweepAbsent(wsProjects, {21}, {2}, {10}, {30}));
  EXPECT_EQ(rowsOf(u"task_projects"_s), (QStringList{u"7/2"_s, u"8/1"_s, u"8/2"_s}));
  EXPECT_EQ(rowsOf(u"task_project_members"_s), (QStringList{u"7/21"_s, u"8/20"_s, u"8/21"_s}));
  EXPECT_EQ(rowsOf(u"task_stages"_s), (QStringList{u"7/10"_s, u"8/10"_s, u"8/11"_s}));
  EXPECT_EQ(rowsOf(u"task_tags"_s), (QStringList{u"7/30"_s, u"7/31"_s, u"8/30"_s, u"8/31"_s}));

  await(dao_->sweepAbsent(wsProjects, {}, {}, {}, {}));
  EXPECT_EQ(rowsOf(u"task_projects"_s), (QStringList{u"8/1"_s, u"8/2"_s}));
  EXPECT_EQ(rowsOf(u"task_project_members"_s), (QStringList{u"8/20"_s, u"8/21"_s}));
  EXPECT_EQ(rowsOf(u"task_stages"_s), (QStringList{u"8/10"_s, u"8/11"_s}));
  EXPECT_EQ(rowsOf(u"task_tags"_s), (QStringList{u"7/31"_s, u"8/30"_s, u"8/31"_s}));  // the stamped tag stays
}

TEST_F(TaskProjectsDaoTest, StagesComeInBoardOrderAndMembersByProject) {
  await(dao_->upsertStages({stage(12, 1, 1), stage(11, 1, 0), stage(10, 1, 1), stage(13, 2, 0)},
                           dao_->ticket()));
  QList<qint64> ids;
  for (const auto& s : firstOf(dao_->watchStagesForProject(wsProjects, 1))) ids.append(s.id);
  EXPECT_EQ(ids, (QList<qint64>{11, 10, 12}));

  await(dao_->upsertMembers({member(20, 1, 5), member(21, 2, 6)}, dao_->ticket()));
  const auto members = firstOf(dao_->watchMembersForProject(wsProjects, 1));
  ASSERT_EQ(members.size(), 1);
  EXPECT_EQ(members.first().userId, 5);
  EXPECT_EQ(await(dao_->memberById(wsProjects, 21))->projectId, 2);
  EXPECT_FALSE(await(dao_->memberById(u"8"_s, 21)).has_value());
}

TEST_F(TaskProjectsDaoTest, RemindersAreReplacedPerWorkspaceAndADuplicateKeepsTheOldOnes) {
  await(dao_->replaceReminders(wsProjects, {reminder(1), reminder(2)}, dao_->ticket()));
  await(dao_->replaceReminders(u"8"_s, {reminder(1, u"8"_s)}, dao_->ticket()));
  await(dao_->replaceReminders(wsProjects, {reminder(3)}, dao_->ticket()));
  EXPECT_EQ(rowsOf(u"task_reminders"_s), (QStringList{u"7/3"_s, u"8/1"_s}));
  EXPECT_THROW(await(dao_->replaceReminders(wsProjects, {reminder(4), reminder(4)}, dao_->ticket())),
               foundation::SqlError);
  EXPECT_EQ(rowsOf(u"task_reminders"_s), (QStringList{u"7/3"_s, u"8/1"_s}));
}

TEST_F(TaskProjectsDaoTest, ClearAllEmptiesTheFiveTables) {
  await(dao_->upsertProjects({project(1, u"a"_s), project(1, u"a"_s, 0, u"8"_s)}, dao_->ticket()));
  await(dao_->upsertMembers({member(20, 1, 5)}, dao_->ticket()));
  await(dao_->upsertStages({stage(10, 1, 0)}, dao_->ticket()));
  await(dao_->upsertTags({tag(30, u"x"_s)}, dao_->ticket()));
  await(dao_->replaceReminders(wsProjects, {reminder(1)}, dao_->ticket()));
  await(dao_->clearAll());
  for (const QString& table : {u"task_projects"_s, u"task_project_members"_s, u"task_stages"_s,
                               u"task_tags"_s, u"task_reminders"_s}) {
    EXPECT_EQ(count(table), 0) << table.toStdString();
  }
}

// The server's records of a pass that began before a sign-out or a switch land after it: none is written.
TEST_F(TaskProjectsDaoTest, AWriteWhoseSessionHasEndedWritesNothing) {
  const WriteTicket stale = dao_->ticket();
  db_->writeGate().advance();
  const struct {
    const char* table;
    std::function<QCoro::Task<bool>(WriteTicket)> write;
  } cases[] = {
      {"task_projects", [&](WriteTicket t) { return dao_->upsertProjects({project(1, u"p"_s)}, t); }},
      {"task_project_members", [&](WriteTicket t) { return dao_->upsertMembers({member(20, 1, 5)}, t); }},
      {"task_stages", [&](WriteTicket t) { return dao_->upsertStages({stage(10, 1, 0)}, t); }},
      {"task_tags", [&](WriteTicket t) { return dao_->upsertTags({tag(30, u"x"_s)}, t); }},
      {"task_reminders", [&](WriteTicket t) { return dao_->replaceReminders(wsProjects, {reminder(1)}, t); }},
  };
  for (const auto& c : cases) {
    const QString table = QString::fromLatin1(c.table);
    EXPECT_FALSE(await(c.write(stale))) << c.table;
    EXPECT_EQ(count(table), 0) << c.table << ": a write of the ended session was stored";
    EXPECT_TRUE(await(c.write(dao_->ticket()))) << c.table;
    EXPECT_EQ(count(table), 1) << c.table;
  }
}

}  // namespace
}  // namespace halvoren
