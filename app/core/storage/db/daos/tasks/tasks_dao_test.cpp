// ctest-label: realtime (the local database answers from its own thread)
// TasksDao reads on a real database: list and board orders, which tasks each list shows (tombstones, "DONE",
// roles, scope, person, subtasks, project), the column-only rows, search, and streams following writes.
#include "app/core/storage/db/daos/tasks/tasks_dao.h"

#include "app/core/storage/db/daos/tasks/tasks_test_support.h"

#include <algorithm>
#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::Stream;

const QString wsTasks = u"7"_s;

QStringList keysOf(const QList<TaskEntity>& rows) {
  QStringList keys;
  for (const auto& r : rows) keys.append(r.localKey);
  return keys;
}

class TasksDaoReadTest : public testing::TasksDbTest {
 protected:
  void SetUp() override {
    TasksDbTest::SetUp();
    dao_ = std::make_unique<TasksDao>(db_);
  }
  void link(const QString& key, qint64 target, const QString& kind = u"PERSON"_s,
            const QString& workspace = wsTasks) {
    sql([&, t = &db_->appTaskLinks()](SqlConnection& c) {
      c.insert(*t, AppTaskLinksCompanion{.workspaceId = workspace,
                                         .taskLocalKey = key,
                                         .kind = kind,
                                         .targetId = target,
                                         .payload = u"{}"_s});
    });
  }
  std::unique_ptr<TasksDao> dao_;
};

TEST_F(TasksDaoReadTest, ListsPutDatedTasksFirstThenCreationTimeThenKey) {
  struct Row {
    QString key;
    std::optional<qint64> due;
    qint64 created;
  };
  const QList<Row> rows = {
      {u"s:1"_s, std::nullopt, 1}, {u"s:2"_s, 500, 9}, {u"s:3"_s, 100, 5},
      {u"s:5"_s, 500, 3},          {u"s:4"_s, 500, 3}, {u"s:6"_s, std::nullopt, 0},
  };
  for (const Row& r : rows) {
    auto t = taskRow(wsTasks, r.key);
    t.dueAtMs = foundation::ColumnValue<qint64>::ofNullable(r.due);
    t.createdAtMs = r.created;
    insertTask(t);
  }
  EXPECT_EQ(keysOf(firstOf(dao_->watchAllLive(wsTasks))),
            (QStringList{u"s:3"_s, u"s:4"_s, u"s:5"_s, u"s:2"_s, u"s:6"_s, u"s:1"_s}));
}

TEST_F(TasksDaoReadTest, BoardPutsUnstagedFirstAndRankedBeforeUnrankedByBytes) {
  struct Row {
    QString key;
    std::optional<qint64> stage;
    std::optional<QString> rank;
    qint64 created;
  };
  const QList<Row> rows = {
      {u"s:1"_s, 2, u"a"_s, 0},
      {u"s:2"_s, 2, u"B"_s, 0},  // "B" (0x42) before "a" (0x61)
      {u"s:3"_s, 2, std::nullopt, 2},
      {u"s:4"_s, 2, std::nullopt, 1},
      {u"s:5"_s, 1, u"z"_s, 0},
      {u"s:6"_s, std::nullopt, u"m"_s, 0},
      {u"s:7"_s, std::nullopt, std::nullopt, 0},
  };
  for (const Row& r : rows) {
    auto t = taskRow(wsTasks, r.key);
    t.projectId = 40;
    t.stageId = foundation::ColumnValue<qint64>::ofNullable(r.stage);
    t.boardRank = foundation::ColumnValue<QString>::ofNullable(r.rank);
    t.createdAtMs = r.created;
    insertTask(t);
  }
  auto other = taskRow(wsTasks, u"s:8"_s);
  other.projectId = 41;
  insertTask(other);
  EXPECT_EQ(keysOf(firstOf(dao_->watchProjectTasks(wsTasks, 40))),
            (QStringList{u"s:6"_s, u"s:7"_s, u"s:5"_s, u"s:2"_s, u"s:1"_s, u"s:4"_s, u"s:3"_s}));
}

// One workspace of tasks that each list must sort out; every list is checked against its expected keys.
class TasksDaoListFilterTest : public TasksDaoReadTest {
 protected:
  void SetUp() override {
    TasksDaoReadTest::SetUp();
    auto add = [&](const QString& key, const std::function<void(AppTasksCompanion&)>& set) {
      auto t = taskRow(wsTasks, key);
      t.createdAtMs = key.mid(2).toLongLong();
      set(t);
      insertTask(t);
    };
    add(u"s:1"_s, [](auto& t) { t.roleDo = true; });
    add(u"s:2"_s, [](auto& t) {
      t.roleHelp = true;
      t.scopeType = u"GROUP"_s;
      t.scopeId = 5;
    });
    add(u"s:3"_s, [](auto& t) {
      t.roleDelegated = true;
      t.projectId = 40;
      t.dueAtMs = 1000;
    });
    add(u"s:4"_s, [](auto& t) {
      t.roleWatch = true;
      t.parentLocalKey = u"s:1"_s;
    });
    add(u"s:5"_s, [](auto& t) {  // done: only in the non-role lists
      t.status = u"DONE"_s;
      t.roleDo = true;
      t.roleWatch = true;
      t.scopeType = u"GROUP"_s;
      t.scopeId = 5;
      t.projectId = 40;
      t.parentLocalKey = u"s:1"_s;
    });
    add(u"s:6"_s, [](auto& t) {  // tombstone: in no list at all
      t.isDeleted = true;
      t.syncedAtMs = 9;
      t.roleDo = true;
      t.roleHelp = true;
      t.roleDelegated = true;
      t.roleWatch = true;
      t.scopeType = u"GROUP"_s;
      t.scopeId = 5;
      t.projectId = 40;
      t.parentLocalKey = u"s:1"_s;
    });
    add(u"l:7"_s, [](auto& t) {
      t.scopeType = u"GROUP"_s;
      t.scopeId = 6;
    });
    auto elsewhere = taskRow(u"8"_s, u"s:9"_s);  // another workspace with every flag
    elsewhere.roleDo = true;
    elsewhere.roleHelp = true;
    elsewhere.roleDelegated = true;
    elsewhere.roleWatch = true;
    elsewhere.projectId = 40;
    insertTask(elsewhere);
    link(u"s:3"_s, 77);
    link(u"s:3"_s, 77, u"PERSON_EXTRA"_s);
    link(u"s:5"_s, 77);
    link(u"s:6"_s, 77);
    link(u"s:1"_s, 78);
    link(u"s:2"_s, 77, u"GROUP"_s);
    link(u"s:9"_s, 77, u"PERSON"_s, u"8"_s);
  }
};

TEST_F(TasksDaoListFilterTest, EachListShowsItsTasksOnly) {
  struct Case {
    const char* name;
    std::function<Stream<QList<TaskEntity>>()> watch;
    QStringList expected;
  };
  const QList<Case> cases = {
      {"allLive",
       [&] { return dao_->watchAllLive(wsTasks); },
       {u"s:3"_s, u"s:1"_s, u"s:2"_s, u"s:4"_s, u"s:5"_s, u"l:7"_s}},
      {"doing", [&] { return dao_->watchDoing(wsTasks); }, {u"s:1"_s, u"s:2"_s}},
      {"helping", [&] { return dao_->watchHelping(wsTasks); }, {u"s:2"_s}},
      {"delegated", [&] { return dao_->watchDelegated(wsTasks); }, {u"s:3"_s}},
      {"watching", [&] { return dao_->watchWatching(wsTasks); }, {u"s:4"_s}},
      {"planning", [&] { return dao_->watchMineForPlanning(wsTasks); }, {u"s:3"_s, u"s:1"_s, u"s:2"_s}},
      {"scope", [&] { return dao_->watchScopeTasks(wsTasks, u"GROUP"_s, 5); }, {u"s:2"_s, u"s:5"_s}},
      {"person", [&] { return dao_->watchPersonTasks(wsTasks, 77); }, {u"s:3"_s, u"s:5"_s}},
      {"subtasks", [&] { return dao_->watchSubtasks(wsTasks, u"s:1"_s); }, {u"s:4"_s, u"s:5"_s}},
      {"project", [&] { return dao_->watchProjectTasks(wsTasks, 40); }, {u"s:3"_s, u"s:5"_s}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(keysOf(firstOf(tc.watch())), tc.expected);
  }
}

TEST_F(TasksDaoListFilterTest, ATombstoneIsStillFoundByItsKey) {
  const auto byKey = await(dao_->taskByKey(wsTasks, u"s:6"_s));
  ASSERT_TRUE(byKey.has_value());
  EXPECT_TRUE(byKey->isDeleted);
  EXPECT_EQ(firstOf(dao_->watchTask(wsTasks, u"s:6"_s)), byKey);
  EXPECT_FALSE(await(dao_->taskByKey(u"8"_s, u"s:6"_s)).has_value());
}

TEST_F(TasksDaoListFilterTest, CounterAndProjectRowsCoverLiveTasksIncludingDone) {
  const auto counts = firstOf(dao_->watchCountRows(wsTasks));
  EXPECT_EQ(counts.size(), 6);
  EXPECT_TRUE(counts.contains(TaskCountRow{.status = u"DONE"_s, .roleDo = true}));
  EXPECT_TRUE(counts.contains(TaskCountRow{.status = u"OPEN"_s, .dueAtMs = 1000, .roleDelegated = true}));

  auto stats = firstOf(dao_->watchProjectTaskStats(wsTasks));
  std::sort(stats.begin(), stats.end(), [](const auto& a, const auto& b) { return a.status < b.status; });
  EXPECT_EQ(stats, (QList<ProjectTaskStatRow>{{40, u"DONE"_s, std::nullopt}, {40, u"OPEN"_s, 1000}}));
}

TEST_F(TasksDaoListFilterTest, PersonTasksFollowNewLinks) {
  QList<QStringList> seen;
  auto sub = dao_->watchPersonTasks(wsTasks, 77).listen([&](const QList<TaskEntity>& rows) {
    seen.append(keysOf(rows));
  });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));
  link(u"s:1"_s, 77);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return seen.size() == 2; }, std::chrono::seconds(10)));
  EXPECT_EQ(seen.last(), (QStringList{u"s:3"_s, u"s:1"_s, u"s:5"_s}));
}

TEST_F(TasksDaoReadTest, SearchFoldsCaseInFullUnicodeAndReturnsAtMostTwenty) {
  const QStringList titles = {u"Купить СТУЛЬЯ"_s, u"стулья в зал"_s, u"Paint the HALL"_s, u"hall keys"_s,
                              u"other"_s};
  for (int i = 0; i < titles.size(); ++i) insertTask(taskRow(wsTasks, u"s:%1"_s.arg(i), titles[i]));
  auto gone = taskRow(wsTasks, u"s:9"_s, u"hall tombstone"_s);
  gone.isDeleted = true;
  insertTask(gone);
  insertTask(taskRow(u"8"_s, u"s:10"_s, u"hall elsewhere"_s));

  auto titlesOf = [](const QList<TaskEntity>& rows) {
    QStringList out;
    for (const auto& r : rows) out.append(r.title);
    return out;
  };
  // lower() folds ASCII only, so the Cyrillic capital sorts before the small letter.
  EXPECT_EQ(titlesOf(await(dao_->searchTasks(wsTasks, u"  стулья "_s))),
            (QStringList{u"Купить СТУЛЬЯ"_s, u"стулья в зал"_s}));
  EXPECT_EQ(titlesOf(await(dao_->searchTasks(wsTasks, u"hall"_s))),
            (QStringList{u"hall keys"_s, u"Paint the HALL"_s}));
  EXPECT_TRUE(await(dao_->searchTasks(wsTasks, u"   "_s)).isEmpty());
  EXPECT_TRUE(await(dao_->searchTasks(wsTasks, u"%"_s)).isEmpty());

  for (int i = 0; i < 25; ++i)
    insertTask(taskRow(wsTasks, u"s:1%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"bulk"_s));
  const auto bulk = await(dao_->searchTasks(wsTasks, u"BULK"_s));
  ASSERT_EQ(bulk.size(), 20);
  EXPECT_EQ(bulk.first().localKey, u"s:100"_s);
  EXPECT_EQ(bulk.last().localKey, u"s:119"_s);
}

TEST_F(TasksDaoReadTest, ChildRowsComeInTheirOrderAndPerTask) {
  sql([t = &db_->appTaskChecklistItems()](SqlConnection& c) {
    auto item = [](const QString& task, const QString& id, qint64 position) {
      return AppTaskChecklistItemsCompanion{.workspaceId = wsTasks,
                                            .taskLocalKey = task,
                                            .itemId = id,
                                            .title = id,
                                            .position = position,
                                            .payload = u"{}"_s};
    };
    c.insert(*t, item(u"s:1"_s, u"s:30"_s, 2));
    c.insert(*t, item(u"s:1"_s, u"s:20"_s, 1));
    c.insert(*t, item(u"s:1"_s, u"l:x"_s, 1));
    c.insert(*t, item(u"s:2"_s, u"s:10"_s, 0));
  });
  QStringList ids;
  for (const auto& row : firstOf(dao_->watchChecklist(wsTasks, u"s:1"_s))) ids.append(row.itemId);
  EXPECT_EQ(ids, (QStringList{u"l:x"_s, u"s:20"_s, u"s:30"_s}));
}

TEST_F(TasksDaoReadTest, AfterRekeyingTheOldKeyWatchesNullAndListsShowTheNewKey) {
  auto local = taskRow(wsTasks, u"l:abc"_s);
  local.syncedAtMs = 5;
  insertTask(local);
  std::vector<std::optional<TaskEntity>> byOldKey;
  QList<QStringList> lists;
  auto s1 = dao_->watchTask(wsTasks, u"l:abc"_s).listen([&](const auto& row) { byOldKey.push_back(row); });
  auto s2 = dao_->watchAllLive(wsTasks).listen([&](const auto& rows) { lists.append(keysOf(rows)); });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return byOldKey.size() == 1 && lists.size() == 1; },
                                             std::chrono::seconds(10)));
  await(dao_->rekeyTask(wsTasks, u"l:abc"_s, u"s:42"_s, 42, dao_->ticket()));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return byOldKey.size() == 2 && lists.size() == 2; },
                                             std::chrono::seconds(10)));
  EXPECT_FALSE(byOldKey.back().has_value());
  EXPECT_EQ(lists, (QList<QStringList>{{u"l:abc"_s}, {u"s:42"_s}}));  // never an empty list in between
}

}  // namespace
}  // namespace halvoren
