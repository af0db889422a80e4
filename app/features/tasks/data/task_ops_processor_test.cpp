// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/tasks/data/queued_task_op.h"
#include "app/features/tasks/data/tasks_data_test_support.h"
#include "app/features/tasks/domain/task_keys.h"
#include "app/features/tasks/domain/task_payload.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::Json;
using namespace Qt::StringLiterals;

class TaskOpsEnqueueTest : public testing::TasksDataTest {
 protected:
  QString create(TaskCreation creation) {
    return run([p = processor, creation]() { return p->enqueueCreate(ws, creation); });
  }
  TaskOp opOf(const TaskOpEntity& row) { return rebuildQueuedOp(row).value_or(TaskOp(DeleteTaskOp{})); }
};

// A clock whose time the test sets, backwards too.
class SettableClock final : public foundation::Clock {
 public:
  DateTime now() const override { return now_; }
  foundation::Duration elapsed() const override { return {}; }
  foundation::Timer singleShot(foundation::Duration, std::function<void()>) override { return {}; }
  foundation::Timer periodic(foundation::Duration, std::function<void()>) override { return {}; }
  DateTime now_ = DateTime::utc(2026, 1, 1, 9);
};

TEST(TaskOpsStampTest, StampsKeepRisingWithinAMillisecondAndWhenTheClockGoesBack) {
  auto clock = std::make_shared<SettableClock>();
  TaskOpsProcessor processor(nullptr, nullptr, nullptr, nullptr, nullptr, clock, 42);
  const qint64 n = clock->now_.millisecondsSinceEpoch();
  EXPECT_EQ(processor.nextEnqueueMs(), n);
  EXPECT_EQ(processor.nextEnqueueMs(), n + 1);
  clock->now_ = clock->now_ - std::chrono::minutes(1);
  EXPECT_EQ(processor.nextEnqueueMs(), n + 2);
  clock->now_ = clock->now_ + std::chrono::minutes(2);
  EXPECT_EQ(processor.nextEnqueueMs(), n + 60'000);
}

TEST_F(TaskOpsEnqueueTest, ACreationWritesTheLocalTaskAndQueuesTheUnresolvedValues) {
  const QString key =
      create({.title = u"Chairs"_s, .assigneeId = me, .coExecutorIds = {5}, .observerIds = {me}});
  EXPECT_TRUE(key.startsWith(u"l:"_s));
  EXPECT_EQ(pokes, 1);

  const auto row = taskAt(key);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->status, u"NEW"_s);
  EXPECT_EQ(row->scopeType, u"NONE"_s);
  EXPECT_TRUE(row->roleDo && row->roleDelegated && row->roleWatch);
  EXPECT_FALSE(row->roleHelp);
  EXPECT_EQ(row->serverId, std::nullopt);
  EXPECT_EQ(row->syncedAtMs, clock->nowMs());
  EXPECT_EQ(row->createdAtMs, clock->nowMs());
  const TaskPayload payload = TaskPayload::decode(row->payload);
  EXPECT_EQ(payload.text("priority"), u"NORMAL"_s);
  EXPECT_EQ(payload.text("scopeType"), u"NONE"_s);
  EXPECT_EQ(payload.integer("creatorId"), me);
  EXPECT_EQ(payload.object().at("participants").size(), 2u);  // the co-executor and the observer only
  EXPECT_EQ(payload.text("createdAt"),
            DateTime::fromMillisecondsSinceEpoch(clock->nowMs(), true).toIso8601String());

  QStringList roles;
  for (const auto& p : firstOf(tasks->watchParticipants(ws, key)))
    roles.append(QString::number(p.userId) + u':' + p.role);
  roles.sort();
  EXPECT_EQ(roles, (QStringList{u"42:ASSIGNEE"_s, u"42:CREATOR"_s, u"42:OBSERVER"_s, u"5:CO_EXECUTOR"_s}));

  const auto queued = queue();
  ASSERT_EQ(queued.size(), 1);
  EXPECT_EQ(queued.first().opType, u"createTask"_s);
  EXPECT_EQ(queued.first().taskLocalKey, key);
  EXPECT_EQ(queued.first().ownerUserId, u"42"_s);
  EXPECT_EQ(queued.first().status, u"pending"_s);
  const TaskOp created = opOf(queued.first());
  const auto* op = created.as<CreateTaskOp>();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->priority, std::nullopt);
  EXPECT_EQ(op->scopeType, std::nullopt);
  EXPECT_EQ(op->assigneeId, me);
}

TEST_F(TaskOpsEnqueueTest, ChangesInOneMillisecondKeepTheirOrder) {
  seedServerTask(5);
  run([p = processor]() { return p->enqueueReschedule(ws, u"s:5"_s, DateTime::utc(2026, 2, 1)); });
  run([p = processor]() { return p->enqueueDelegate(ws, u"s:5"_s, 9); });
  const auto queued = queue();
  ASSERT_EQ(queued.size(), 2);
  EXPECT_EQ(queued.at(1).createdAtMs, queued.at(0).createdAtMs + 1);
  EXPECT_EQ(queued.at(0).opType, u"reschedule"_s);
  const auto row = taskAt(u"s:5"_s);
  EXPECT_EQ(row->dueAtMs, DateTime::utc(2026, 2, 1).millisecondsSinceEpoch());
  EXPECT_FALSE(row->roleDo);  // delegated away from the user
  EXPECT_EQ(row->syncedAtMs, queued.at(1).createdAtMs);
}

TEST_F(TaskOpsEnqueueTest, StatusChangesSetTheExpectedStatus) {
  struct Case {
    const char* action;
    QString payload;
    QString status;
  };
  const Case cases[] = {
      {"START", u"{}"_s, u"IN_PROGRESS"_s},
      {"REOPEN", u"{}"_s, u"IN_PROGRESS"_s},
      {"DEFER", u"{}"_s, u"DEFERRED"_s},
      {"ACCEPT", u"{}"_s, u"DONE"_s},
      {"COMPLETE", uR"({"needsAcceptance":true})"_s, u"PENDING_REVIEW"_s},
      {"COMPLETE", u"not json"_s, u"DONE"_s},
      {"ARCHIVE", u"{}"_s, u"OPEN"_s},  // unknown: left alone, still queued
  };
  qint64 id = 1;
  for (const Case& c : cases) {
    seedServerTask(id, 0, c.payload);
    const QString key = u"s:"_s + QString::number(id);
    run([p = processor, key, action = QString::fromLatin1(c.action)]() {
      return p->enqueueStatusChange(ws, key, action, std::nullopt, std::nullopt);
    });
    EXPECT_EQ(taskAt(key)->status, c.status) << c.action;
    ++id;
  }
  EXPECT_EQ(queue().size(), qsizetype(std::size(cases)));

  // No row, no change.
  const int before = pokes;
  run([p = processor]() {
    return p->enqueueStatusChange(ws, u"s:404"_s, u"START"_s, std::nullopt, std::nullopt);
  });
  EXPECT_EQ(queue().size(), qsizetype(std::size(cases)));
  EXPECT_EQ(pokes, before);
}

TEST_F(TaskOpsEnqueueTest, PatchesChangeThePayloadAndTheirColumns) {
  seedServerTask(5, 0, uR"({"title":"Old","priority":"LOW"})"_s);
  exec(u"UPDATE tasks SET due_at_ms = 5 WHERE local_key = 's:5'"_s);
  run([p = processor]() { return p->enqueueUpdate(ws, u"s:5"_s, Json::object()); });
  EXPECT_TRUE(queue().isEmpty());
  EXPECT_EQ(pokes, 0);

  run([p = processor]() {
    return p->enqueueUpdate(ws, u"s:5"_s, Json{{"dueAt", "x"}, {"priority", "HIGH"}, {"title", "New"}});
  });
  const auto row = taskAt(u"s:5"_s);
  EXPECT_EQ(row->dueAtMs, std::nullopt);
  EXPECT_EQ(row->title, u"New"_s);
  const TaskPayload payload = TaskPayload::decode(row->payload);
  EXPECT_EQ(payload.text("dueAt"), u"x"_s);
  EXPECT_EQ(payload.text("priority"), u"HIGH"_s);
  const TaskOp updated = opOf(queue().first());
  const auto* op = updated.as<UpdateTaskOp>();
  ASSERT_TRUE(op);
  EXPECT_EQ(op->patch.at("dueAt"), "x");

  // A value of the wrong type writes nothing at all.
  EXPECT_THROW(run([p = processor]() {
                 return p->enqueueUpdate(ws, u"s:5"_s, Json{{"title", 3}});
               }),
               TaskPayloadException);
  EXPECT_THROW(run([p = processor]() {
                 return p->enqueueUpdate(ws, u"s:5"_s, Json{{"scopeId", 1.5}});
               }),
               TaskPayloadException);
  EXPECT_EQ(queue().size(), 1);
  EXPECT_EQ(taskAt(u"s:5"_s)->title, u"New"_s);
}

TEST_F(TaskOpsEnqueueTest, AProjectMoveChangesTheProjectAtOnceAndLeavesTheOldStage) {
  struct Case {
    const char* name;
    Json patch;
    std::optional<qint64> projectId;
    std::optional<qint64> stageId;
    bool payloadStage;  // the payload still names stage 3
  };
  const Case cases[] = {
      {"to another project", Json{{"projectId", 30}}, 30, std::nullopt, false},
      {"out of any project", Json{{"projectId", nullptr}}, std::nullopt, std::nullopt, false},
      {"to the project it is in", Json{{"projectId", 10}}, 10, 3, true},
      {"with a stage of the new project", Json{{"projectId", 30}, {"stageId", 4}}, 30, 3, false},
      {"something else", Json{{"title", "Other"}}, 10, 3, true},
  };
  qint64 id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = QStringLiteral("s:%1").arg(++id);
    seedServerTask(id, 0, uR"({"projectId":10,"stageId":3})"_s);
    exec(u"UPDATE tasks SET project_id = 10, stage_id = 3 WHERE local_key = ?"_s, {key});
    run([p = processor, key, patch = c.patch]() { return p->enqueueUpdate(ws, key, patch); });
    const auto row = taskAt(key);
    EXPECT_EQ(row->projectId, c.projectId);
    EXPECT_EQ(row->stageId, c.stageId);
    const Json payload = foundation::parseJson(row->payload.toUtf8());
    EXPECT_EQ(payload.value("stageId", Json()) == Json(3), c.payloadStage) << payload.dump();
    EXPECT_EQ(opOf(queue().last()).as<UpdateTaskOp>()->patch, c.patch) << "the queued edit is the user's";
  }

  const qsizetype queued = queue().size();
  EXPECT_THROW(run([p = processor]() {
                 return p->enqueueUpdate(ws, u"s:61"_s, Json{{"projectId", "30"}});
               }),
               TaskPayloadException);
  EXPECT_EQ(queue().size(), queued);
}

TEST_F(TaskOpsEnqueueTest, DeletingANeverSyncedItemTakesItsQueuedChangesAlong) {
  seedServerTask(5);
  run([p = processor]() { return p->enqueueAddChecklistItem(ws, u"s:5"_s, u"Buy"_s); });
  const QString item = itemsOf(u"s:5"_s).first().itemId;
  ASSERT_TRUE(item.startsWith(u"l:"_s));
  EXPECT_EQ(itemsOf(u"s:5"_s).first().position, TaskOpsProcessor::localItemPosition);
  run([p = processor, item]() { return p->enqueueToggleChecklist(ws, u"s:5"_s, item, true); });
  insertOpRow(RenameChecklistItemOp{.itemId = item, .title = u"Sell"_s});
  insertOpRow(ToggleChecklistOp{.itemId = u"l:other"_s, .isDone = true});
  ASSERT_EQ(queue().size(), 4);

  run([p = processor, item]() { return p->enqueueDeleteChecklistItem(ws, u"s:5"_s, item); });
  EXPECT_TRUE(itemsOf(u"s:5"_s).isEmpty());
  const auto left = queue();
  ASSERT_EQ(left.size(), 1);  // only the change of another item
  EXPECT_EQ(opOf(left.first()).checklistItemKey(), u"l:other"_s);

  for (const QString& key : {u"s:12"_s, u"s:abc"_s}) {
    run([p = processor, key]() { return p->enqueueDeleteChecklistItem(ws, u"s:5"_s, key); });
  }
  const auto after = queue();
  ASSERT_EQ(after.size(), 2);  // "s:abc" never reached the server
  EXPECT_EQ(opOf(after.first()), TaskOp(DeleteChecklistItemOp{.itemId = u"s:12"_s}));
}

TEST_F(TaskOpsEnqueueTest, ItemsAddedHereFollowTheServersItemsInTheOrderTheyWereAdded) {
  seedServerTask(5);
  for (const qint64 id : {21, 20}) {
    run([t = tasks, id]() {
      return t->insertLocalChecklistItem(AppTaskChecklistItemsCompanion::insert(
          ws, u"s:5"_s, serverTaskKey(id), u"server-%1"_s.arg(id), u"{}"_s, {.position = id - 19}));
    });
  }
  const QStringList added = {u"one"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s, u"six"_s};
  for (const QString& title : added) {
    run([p = processor, title]() { return p->enqueueAddChecklistItem(ws, u"s:5"_s, title); });
  }
  QStringList titles;
  for (const auto& item : itemsOf(u"s:5"_s)) titles.append(item.title);
  EXPECT_EQ(titles, QStringList({u"server-20"_s, u"server-21"_s}) + added)
      << "items added offline are listed in the random order of their keys";
  EXPECT_EQ(itemsOf(u"s:5"_s).at(2).position, TaskOpsProcessor::localItemPosition);
}

TEST_F(TaskOpsEnqueueTest, DeletingATaskCreatedOfflineLeavesNoRowBehind) {
  const QString key = create({.title = u"Draft"_s, .assigneeId = 5, .observerIds = {6}});
  run([p = processor, key]() { return p->enqueueAddChecklistItem(ws, key, u"Item"_s); });
  run([p = processor, key]() { return p->enqueueDeleteTask(ws, key); });
  for (const char* table : {"tasks", "task_participants", "task_checklist_items", "task_links", "task_ops"}) {
    EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
  }

  seedServerTask(5);
  run([p = processor]() { return p->enqueueDeleteTask(ws, u"s:5"_s); });
  EXPECT_TRUE(taskAt(u"s:5"_s)->isDeleted);
  EXPECT_EQ(queue().last().opType, u"deleteTask"_s);
}

}  // namespace
}  // namespace halvoren
