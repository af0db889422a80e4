// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"
#include "app/features/tasks/data/tasks_data_test_support.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/data/tasks_sync_staleness.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString syncPath = u"GET /api/v1/tasks/sync"_s;

class TasksPullSyncTest : public testing::TasksDataTest {
 protected:
  void sync(const QString& workspaceId = ws) {
    run([r = repo, workspaceId]() { return r->sync(me, workspaceId); });
  }
  std::optional<QString> storedToken(const QString& workspaceId = ws) {
    return run([t = tokens, workspaceId]() { return t->readToken(workspaceId); });
  }
  std::optional<qint64> lastOk(const QString& workspaceId = ws) {
    return run([t = tokens, workspaceId]() { return t->readLastSyncOkMs(workspaceId); });
  }
  void storeToken(const QString& token) {
    run([t = tokens, token, ticket = kv->ticket()]() { return t->writeToken(ws, token, ticket); });
  }
  // The query of the n-th request.
  QUrlQuery queryOf(int n) const { return QUrlQuery(transport->requests().at(n).url); }
  QStringList taskKeys(const QString& workspaceId = ws) {
    return sql([workspaceId](foundation::SqlConnection& c) {
      QStringList keys;
      for (const auto& row :
           c.select(u"SELECT local_key FROM tasks WHERE workspace_id = ? ORDER BY local_key"_s,
                    {foundation::SqlValue(workspaceId)}))
        keys.append(row.at(0).toText());
      return keys;
    });
  }
  void seedTag(qint64 id, qint64 syncedAtMs) {
    exec(
        u"INSERT INTO task_tags (workspace_id, id, name, payload, updated_at_ms, synced_at_ms) "
        "VALUES ('7', ?, 'old', '{}', 0, ?)"_s,
        {foundation::SqlValue(id), foundation::SqlValue(syncedAtMs)});
  }
  void seedTaskWith(const QString& key, const QString& columns) {
    seedServerTask(key.mid(2).toLongLong());
    if (!columns.isEmpty())
      exec(u"UPDATE tasks SET "_s + columns + u" WHERE local_key = ?"_s, {foundation::SqlValue(key)});
  }
};

TEST_F(TasksPullSyncTest, AFirstSyncIsASnapshotThatKeepsLocalAndPendingRowsAndRemovesTheRest) {
  // No token stored: a snapshot, although the server says no full resync.
  seedServerTask(1);                      // clean and absent from the snapshot: removed
  seedServerTask(2, 1234);                // a pending local change: kept
  insertTask(taskRow(ws, u"l:fresh"_s));  // created here, unknown to the server: kept
  seedTag(50, 0);                         // clean and absent: removed
  seedTag(51, 99);                        // pending: kept
  insertOpRow(DeleteTaskOp{}, u"s:1"_s);
  answer(syncPath, syncReply({{"tasks", Json::array({{{"id", 3}, {"task", taskJson(3)}}})},
                              {"projects", Json::array({{{"id", 10}, {"project", projectJson(10)}}})},
                              {"reminders", Json::array({reminderJson(1, 3)})}},
                             true, "c1", "ignored-token"));
  answer(
      syncPath,
      syncReply({{"tasks", Json::array({{{"id", 4}, {"task", taskJson(4)}}, {{"id", 5}, {"tombstone", ""}}})},
                 {"reminders", Json::array({reminderJson(2, 4)})}},
                false, std::nullopt, "t1"));
  sync();

  EXPECT_EQ(taskKeys(), (QStringList{u"l:fresh"_s, u"s:2"_s, u"s:3"_s, u"s:4"_s}));
  EXPECT_EQ(count(u"task_tags"_s), 1);
  EXPECT_EQ(count(u"task_projects"_s), 1);
  // Only the last page's reminders count.
  EXPECT_EQ(count(u"task_reminders"_s, u"id = 2"_s), 1);
  EXPECT_EQ(count(u"task_reminders"_s), 1);
  const auto ops = queue();
  ASSERT_EQ(ops.size(), 1);
  EXPECT_EQ(ops.first().status, u"failed"_s);
  EXPECT_EQ(ops.first().lastErrorCode, u"TASK.GONE"_s);
  EXPECT_EQ(storedToken(), u"t1"_s);
  EXPECT_EQ(lastOk(), clock->nowMs());
  // Every page of the pass sends the token it started with (none), the later ones the cursor.
  ASSERT_EQ(transport->requests().size(), 2);
  EXPECT_FALSE(queryOf(0).hasQueryItem(u"syncToken"_s));
  EXPECT_FALSE(queryOf(0).hasQueryItem(u"cursor"_s));
  EXPECT_EQ(queryOf(1).queryItemValue(u"cursor"_s), u"c1"_s);
  EXPECT_EQ(queryOf(1).queryItemValue(u"size"_s), u"200"_s);
}

TEST_F(TasksPullSyncTest, ADeltaAppliesRemovalsAndTheUsersLeavingAProject) {
  storeToken(u"t0"_s);
  seedServerTask(1);
  insertOpRow(DeleteTaskOp{}, u"s:1"_s);
  seedTaskWith(u"s:20"_s, u"project_id = 10"_s);                  // no role: goes with the project
  seedTaskWith(u"s:21"_s, u"project_id = 10, role_do = 1"_s);     // assigned: stays
  seedTaskWith(u"s:22"_s, u"project_id = 10, role_watch = 1"_s);  // observing: stays
  seedTaskWith(u"s:30"_s, u"project_id = 11"_s);                  // a deleted project keeps its tasks
  seedServerTask(40);                                             // not mentioned: a delta removes nothing
  answer(syncPath,
         syncReply({{"projects", Json::array({{{"id", 10}, {"project", projectJson(10)}},
                                              {{"id", 11}, {"project", projectJson(11)}}})},
                    {"projectMembers", Json::array({{{"id", 100}, {"member", memberJson(100, 10, me)}},
                                                    {{"id", 101}, {"member", memberJson(101, 11, 3)}}})},
                    {"stages", Json::array({{{"id", 200}, {"stage", stageJson(200, 11)}}})}},
                   true, "c1", "t-mid"));
  answer(syncPath, syncReply({{"projects", Json::array({{{"id", 11}, {"deleted", true}}})},
                              {"projectMembers", Json::array({{{"id", 100}, {"deleted", true}}})},
                              {"tasks", Json::array({{{"id", 1}, {"tombstone", "gone"}}})}},
                             false, std::nullopt, ""));

  sync();

  EXPECT_EQ(taskKeys(), (QStringList{u"s:21"_s, u"s:22"_s, u"s:30"_s, u"s:40"_s}));
  EXPECT_EQ(count(u"task_projects"_s), 0) << "project 10 (left) and 11 (deleted) both go";
  EXPECT_EQ(count(u"task_stages"_s), 0);
  EXPECT_EQ(count(u"task_project_members"_s), 0);
  ASSERT_EQ(queue().size(), 1);
  EXPECT_EQ(queue().first().lastErrorCode, u"TASK.GONE"_s);
  EXPECT_EQ(queryOf(0).queryItemValue(u"syncToken"_s), u"t0"_s);
  EXPECT_EQ(queryOf(1).queryItemValue(u"syncToken"_s), u"t0"_s);
  EXPECT_EQ(storedToken(), u"t0"_s) << "an empty token replaced the stored one";
  EXPECT_TRUE(lastOk().has_value());
}

TEST_F(TasksPullSyncTest, TheFirstPageAloneDecidesTheMode) {
  struct Case {
    const char* name;
    bool firstFullResync;
    bool secondFullResync;
    bool absentTaskRemoved;
  };
  const Case cases[] = {{"full resync on the first page: snapshot", true, false, true},
                        {"full resync on a later page: still a delta", false, true, false}};
  for (const Case& c : cases) {
    exec(u"DELETE FROM tasks"_s);
    storeToken(u"t0"_s);
    seedServerTask(1);
    answer(syncPath, syncReply({{"tasks", Json::array({{{"id", 2}, {"task", taskJson(2)}}})}}, true, "c1",
                               std::nullopt, c.firstFullResync));
    answer(syncPath, syncReply({}, false, std::nullopt, "t1", c.secondFullResync));
    sync();
    EXPECT_EQ(taskKeys().contains(u"s:1"_s), !c.absentTaskRemoved) << c.name;
    EXPECT_TRUE(taskKeys().contains(u"s:2"_s)) << c.name;
  }
}

TEST_F(TasksPullSyncTest, AnIncompletePassWritesWhatCameButRemovesAndRecordsNothing) {
  seedServerTask(1);
  seedTag(50, 0);
  // More pages announced, but no cursor to fetch them with.
  answer(syncPath, syncReply({{"tasks", Json::array({{{"id", 2}, {"task", taskJson(2)}}})},
                              {"reminders", Json::array({reminderJson(1, 2)})}},
                             true, std::nullopt, "t1"));
  sync();
  EXPECT_EQ(taskKeys(), (QStringList{u"s:1"_s, u"s:2"_s}));
  EXPECT_EQ(count(u"task_tags"_s), 1);
  EXPECT_EQ(count(u"task_reminders"_s), 0);
  EXPECT_FALSE(storedToken());
  EXPECT_FALSE(lastOk());
}

TEST_F(TasksPullSyncTest, AFailedDeltaPageKeepsThePagesBeforeItAndTheOldToken) {
  storeToken(u"t0"_s);
  answer(syncPath, syncReply({{"tasks", Json::array({{{"id", 2}, {"task", taskJson(2)}}})}}, true, "c1"));
  answer(syncPath, refusal(503, "SERVER.DOWN"));
  EXPECT_THROW(sync(), TasksException);
  EXPECT_EQ(taskKeys(), (QStringList{u"s:2"_s}));
  EXPECT_EQ(storedToken(), u"t0"_s);
  EXPECT_FALSE(lastOk());
  // Nothing is left running: the next call makes a pass of its own.
  answer(syncPath, syncReply({}, false, std::nullopt, "t1"));
  sync();
  EXPECT_EQ(storedToken(), u"t1"_s);
}

TEST_F(TasksPullSyncTest, ACallDuringAPassMakesOneMoreAndAnotherWorkspaceRunsItsOwn) {
  answer(syncPath,
         syncReply({{"tasks", Json::array({{{"id", 1}, {"task", taskJson(1)}}})}}, false, std::nullopt, "t1")
             .withResponseDelay(1s));
  answer(syncPath, syncReply({{"tasks", Json::array({{{"id", 8}, {"task", taskJson(8)}}})}}, false,
                             std::nullopt, "t8"));
  answer(syncPath, syncReply({}, false, std::nullopt, "t2"));

  auto first = repo->sync(me, ws);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s));
  // Three more calls for the running workspace return at once.
  for (int i = 0; i < 3; ++i) run([r = repo]() { return r->sync(me, ws); });
  // Another workspace is not answered by the running pass: it makes its own.
  sync(u"8"_s);
  EXPECT_EQ(taskKeys(u"8"_s), (QStringList{u"s:8"_s}));
  EXPECT_EQ(storedToken(u"8"_s), u"t8"_s);

  clock->advance(1s);
  foundation::testing::runTask(std::move(first));
  EXPECT_EQ(transport->requests().size(), 3) << "one pass, then exactly one more";
  EXPECT_EQ(storedToken(), u"t2"_s);
  EXPECT_EQ(taskKeys(), (QStringList{u"s:1"_s}));
}

TEST_F(TasksPullSyncTest, TheLastSuccessReadsOnlyAsADecimalAndIsStaleAfterADay) {
  const struct {
    const char* stored;
    std::optional<qint64> read;
  } texts[] = {{"1700000000000", 1700000000000},
               {"-5", -5},
               {"12abc", std::nullopt},
               {" 12", std::nullopt},
               {"", std::nullopt},
               {"1e3", std::nullopt}};
  for (const auto& t : texts) {
    run([k = kv, text = QString::fromLatin1(t.stored)]() {
      return k->setString(KvTasksSyncTokenStore::lastOkKey(ws), text);
    });
    EXPECT_EQ(lastOk(), t.read) << t.stored;
  }
  EXPECT_EQ(KvTasksSyncTokenStore::tokenKey(u"7"_s), u"tasks:7:syncToken"_s);

  const qint64 last = 1'700'000'000'000;
  EXPECT_FALSE(isTasksSyncStale(std::nullopt, last + 10 * tasksSyncStaleAfterMs));
  EXPECT_FALSE(isTasksSyncStale(last, last + 86'400'000));
  EXPECT_TRUE(isTasksSyncStale(last, last + 86'400'001));
}

TEST_F(TasksPullSyncTest, WhatAPassEndedWithIsNotStoredOnceItsSessionHasEnded) {
  // The token and the time of success come last; a sign-out or a switch may have landed just before them.
  const WriteTicket stale = kv->ticket();
  kv->database().writeGate().advance();
  run([t = tokens, stale]() { return t->writeToken(ws, u"late"_s, stale); });
  run([t = tokens, stale]() { return t->writeLastSyncOkMs(ws, 5, stale); });
  EXPECT_EQ(storedToken(), std::nullopt) << "the next pass would ask the ended session's delta";
  EXPECT_EQ(lastOk(), std::nullopt) << "the next member's tasks would read as fresh";

  run([t = tokens, ticket = kv->ticket()]() { return t->writeToken(ws, u"now"_s, ticket); });
  EXPECT_EQ(storedToken(), u"now"_s);
}

}  // namespace
}  // namespace halvoren
