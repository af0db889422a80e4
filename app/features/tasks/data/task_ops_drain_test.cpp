// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/tasks/data/queued_task_op.h"
#include "app/features/tasks/data/tasks_data_test_support.h"
#include "app/features/tasks/data/tasks_exception.h"

#include "foundation/async/shared_future.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <vector>

namespace halvoren {
namespace {

using foundation::DateTime;
using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What a creation's key is not needed for.
QCoro::Task<> keyDropped(QCoro::Task<QString> creation) { co_await std::move(creation); }

class TaskOpsDrainTest : public testing::TasksDataTest {
 protected:
  void SetUp() override {
    TasksDataTest::SetUp();
    events = processor->events().listen([this](TaskOpsEvent e) { seen.append(e); });
  }
  void status(const QString& key, const char* action) {
    run([p = processor, key, action = QString::fromLatin1(action)]() {
      return p->enqueueStatusChange(ws, key, action, std::nullopt, std::nullopt);
    });
  }
  std::exception_ptr drainFailure() {
    try {
      drain();
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }
  void settleEvents() { foundation::testing::settleUi(); }
  // Queues a change while the acknowledgement that `pass` waits for (its reply held for 5 s) is written:
  // the database is held while the reply arrives, so the change takes the key its caller holds before the
  // acknowledgement re-keys it, and reaches the database right after.
  void queueWhileTheAcknowledgementIsWritten(const foundation::SharedFuture<void>& pass,
                                             const std::function<QCoro::Task<>()>& queueChange) {
    std::promise<void> release;
    auto hold = [gate = release.get_future().share()](foundation::SqlConnection&) { gate.wait(); };
    foundation::SharedFuture<void> held(db_->run(hold));
    clock->advance(5s);
    foundation::testing::settleUi();
    foundation::SharedFuture<void> change(queueChange());
    release.set_value();
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] { return held.isReady() && change.isReady() && pass.isReady(); }, 10s));
    change.result();
  }
  // Later pull syncs are deltas that write what they bring and remove nothing else.
  void storeSyncToken() {
    run([t = tokens, ticket = kv->ticket()]() { return t->writeToken(ws, u"t0"_s, ticket); });
  }

  foundation::Subscription events;
  QList<TaskOpsEvent> seen;
};

TEST_F(TaskOpsDrainTest, ARefusedChangeHoldsBackOnlyItsOwnTask) {
  seedServerTask(1);
  seedServerTask(2);
  status(u"s:1"_s, "START");     // A
  status(u"s:2"_s, "START");     // B
  status(u"s:1"_s, "COMPLETE");  // C
  answer(u"POST /api/v1/tasks/1/status"_s, refusal(409, "TASKS.INVALID_TRANSITION"));
  answer(u"GET /api/v1/tasks/1"_s, ok(taskJson(1, "2026-01-01T10:00:00.000Z", {{"status", "DEFERRED"}})));
  answer(u"POST /api/v1/tasks/2/status"_s,
         ok(taskJson(2, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}})));
  drain();
  EXPECT_EQ(sent(), (QStringList{u"POST /api/v1/tasks/1/status"_s, u"GET /api/v1/tasks/1"_s,
                                 u"POST /api/v1/tasks/2/status"_s}));
  const auto rows = queue();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.at(0).status, u"failed"_s);
  EXPECT_EQ(rows.at(0).lastErrorCode, u"TASKS.INVALID_TRANSITION"_s);
  EXPECT_EQ(rows.at(0).attempts, 1);
  EXPECT_EQ(rows.at(1).status, u"pending"_s);
  EXPECT_EQ(rows.at(1).attempts, 0);
  EXPECT_EQ(taskAt(u"s:1"_s)->status, u"DEFERRED"_s) << "the server's status is shown again";
  EXPECT_EQ(taskAt(u"s:2"_s)->status, u"IN_PROGRESS"_s);
  settleEvents();
  EXPECT_EQ(seen, (QList<TaskOpsEvent>{TaskOpsEvent::failed, TaskOpsEvent::acked}));

  // Retrying keeps the attempts and clears the code; then C follows A.
  run([p = processor, id = rows.at(0).opId]() { return p->retryOp(id); });
  EXPECT_EQ(queue().first().status, u"pending"_s);
  EXPECT_EQ(queue().first().lastErrorCode, std::nullopt);
  EXPECT_EQ(queue().first().attempts, 1);
  answer(u"POST /api/v1/tasks/1/status"_s,
         ok(taskJson(1, "2026-01-01T11:00:00.000Z", {{"status", "IN_PROGRESS"}})));
  answer(u"POST /api/v1/tasks/1/status"_s, ok(taskJson(1, "2026-01-01T12:00:00.000Z", {{"status", "DONE"}})));
  drain();
  EXPECT_TRUE(queue().isEmpty());
  EXPECT_EQ(transport->requests().at(3).headers.value(u"Idempotency-Key"_s), rows.at(0).opId);
  EXPECT_EQ(taskAt(u"s:1"_s)->status, u"DONE"_s);
}

// A screen keeps the "l:" key the queue handed it (the create sheet adds the preset's items and tags under it
// right after the creation); when the creation's reply comes first, what is queued under the old key still
// reaches the task by its server id, and the item added under the old key is listed on the task.
TEST_F(TaskOpsDrainTest, ChangesQueuedUnderTheOldKeyAfterTheCreationsReplyReachTheTask) {
  const QString key = run([p = processor]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Retreat"_s, .assigneeId = me});
  });
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100, "2026-01-01T10:00:00.000Z", {{"title", "Retreat"}})));
  drain();
  ASSERT_TRUE(taskAt(u"s:100"_s));

  run([p = processor, key]() { return p->enqueueAddChecklistItem(ws, key, u"Book hall"_s); });
  status(key, "START");
  run([p = processor, key]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Sub"_s, .assigneeId = me, .parentLocalKey = key});
  });
  EXPECT_EQ(itemsOf(u"s:100"_s).size(), 1) << "the item is listed on the task";
  EXPECT_TRUE(itemsOf(key).isEmpty());

  answer(u"POST /api/v1/tasks/100/checklist"_s, ok(itemJson(500, 100, "Book hall", false)));
  answer(u"POST /api/v1/tasks/100/status"_s,
         ok(taskJson(100, "2026-01-01T11:00:00.000Z", {{"status", "IN_PROGRESS"}})));
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(101, "2026-01-01T10:00:00.000Z", {{"parentTaskId", 100}})));
  drain();
  EXPECT_EQ(sent(), (QStringList{u"POST /api/v1/tasks"_s, u"POST /api/v1/tasks/100/checklist"_s,
                                 u"POST /api/v1/tasks/100/status"_s, u"POST /api/v1/tasks"_s}));
  ASSERT_EQ(transport->requests().size(), 4);
  EXPECT_EQ(foundation::parseJson(*transport->requests().at(3).body).at("parentTaskId"), 100);
  EXPECT_TRUE(queue().isEmpty()) << "nothing is left waiting for a task that no longer has that key";
}

// The create sheet queues the task, then its tags under the key the creation handed out; a task's screen
// changes or deletes a task it has just created. When the creation's reply lands in between, each change
// is sent once, to the task the server made, and a subtask names that task as its parent. Each change is a
// case of its own, on a database of its own: one that fails leaves nothing queued for the next.
struct ChangeWhileAcknowledged {
  const char* name;
  std::function<QCoro::Task<>(TaskOpsProcessor&, QString key)> change;
  const char* request;                   // "METHOD path", %1 the server's id of the task
  Json body;                             // keys the request carries; a parentTaskId of 0 is the task's id
  std::function<Json(qint64 id)> reply;  // the data of the request's reply
  bool readBack = false;                 // settled by reading the task back
};

void PrintTo(const ChangeWhileAcknowledged& c, std::ostream* out) { *out << c.name; }

class TaskOpsDrainChangeTest : public TaskOpsDrainTest,
                               public ::testing::WithParamInterface<ChangeWhileAcknowledged> {
 public:
  static std::vector<ChangeWhileAcknowledged> cases() {
    const auto task = [](qint64 id, Json extra) { return taskJson(id, "2026-01-01T11:00:00.000Z", extra); };
    return {
        {"Status",
         [](TaskOpsProcessor& p, QString key) {
           return p.enqueueStatusChange(ws, key, u"START"_s, std::nullopt, std::nullopt);
         },
         "POST /api/v1/tasks/%1/status",
         {{"action", "START"}},
         [task](qint64 id) {
           return task(id, {{"status", "IN_PROGRESS"}});
         }},
        {"Edit",
         [](TaskOpsProcessor& p, QString key) {
           return p.enqueueUpdate(ws, key, {{"title", "Renamed"}});
         },
         "PATCH /api/v1/tasks/%1",
         {{"title", "Renamed"}},
         [task](qint64 id) {
           return task(id, {{"title", "Renamed"}});
         }},
        {"SheetTags",
         [](TaskOpsProcessor& p, QString key) {
           return p.enqueueReplaceTags(ws, key, {3, 4});
         },
         "PUT /api/v1/tasks/%1/tags",
         {{"tagIds", {3, 4}}},
         [](qint64) { return Json(nullptr); },
         true},
        {"Deletion", [](TaskOpsProcessor& p, QString key) { return p.enqueueDeleteTask(ws, key); },
         "DELETE /api/v1/tasks/%1", Json::object(), [](qint64) { return Json(nullptr); }},
        {"Subtask",
         [](TaskOpsProcessor& p, QString key) {
           return keyDropped(
               p.enqueueCreate(ws, TaskCreation{.title = u"Sub"_s, .assigneeId = me, .parentLocalKey = key}));
         },
         "POST /api/v1/tasks",
         {{"title", "Sub"}, {"parentTaskId", 0}},
         [task](qint64 id) {
           return task(id + 50, {{"parentTaskId", id}});
         }},
    };
  }
};

TEST_P(TaskOpsDrainChangeTest, ChangesQueuedWhileTheCreationIsAcknowledgedReachTheServersTaskOnce) {
  const ChangeWhileAcknowledged& c = GetParam();
  const qint64 id = 201;
  const QString key = run([p = processor]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Retreat"_s, .assigneeId = me});
  });
  QString request = QString::fromLatin1(c.request);
  if (request.contains(u"%1"_s)) request = request.arg(id);
  Json body = c.body;
  if (body.contains("parentTaskId")) body["parentTaskId"] = id;
  const QString readBack = u"GET /api/v1/tasks/"_s + QString::number(id);
  answer(u"POST /api/v1/tasks"_s,
         ok(taskJson(id, "2026-01-01T10:00:00.000Z", {{"title", "Retreat"}})).withResponseDelay(5s));
  answer(request, ok(c.reply(id)));
  if (c.readBack) answer(readBack, ok(taskJson(id)));

  const qsizetype before = transport->requests().size();
  foundation::SharedFuture<void> pass(processor->drainPass(ws));
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return transport->requests().size() == before + 1; }, 10s));
  ASSERT_NO_FATAL_FAILURE(
      queueWhileTheAcknowledgementIsWritten(pass, [&] { return c.change(*processor, key); }));
  pass.result();
  drain();

  QStringList expected{u"POST /api/v1/tasks"_s, request};
  if (c.readBack) expected.append(readBack);
  EXPECT_EQ(sent().mid(before), expected) << "the change was lost or sent more than once";
  EXPECT_TRUE(queue().isEmpty()) << queue().size() << " operations left";
  ASSERT_EQ(transport->requests().size(), before + expected.size());
  if (!body.empty()) {
    const Json sentBody = foundation::parseJson(*transport->requests().at(before + 1).body);
    for (auto it = body.begin(); it != body.end(); ++it)
      EXPECT_EQ(sentBody.value(it.key(), Json()), it.value()) << it.key();
  }
}

INSTANTIATE_TEST_SUITE_P(EachChange, TaskOpsDrainChangeTest,
                         ::testing::ValuesIn(TaskOpsDrainChangeTest::cases()),
                         [](const ::testing::TestParamInfo<ChangeWhileAcknowledged>& info) {
                           return std::string(info.param.name);
                         });

// The same for a checklist item added on this device: a tick or a removal queued under the item's "l:" key
// once its addition is acknowledged, or while the acknowledgement is being written, reaches the item by its
// server id.
TEST_F(TaskOpsDrainTest, ChangesQueuedUnderAnItemsOldKeyAsItsAdditionIsAcknowledgedReachTheItem) {
  enum class Change { tick, removal };
  struct Case {
    const char* name;
    Change change;
    bool whileTheAcknowledgementIsWritten;
  };
  const Case cases[] = {
      {"a tick after the acknowledgement", Change::tick, false},
      {"a tick while the acknowledgement is written", Change::tick, true},
      {"a removal after the acknowledgement", Change::removal, false},
      {"a removal while the acknowledgement is written", Change::removal, true},
  };
  qint64 taskId = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 itemId = ++taskId * 100;
    const QString task = QStringLiteral("s:%1").arg(taskId);
    seedServerTask(taskId);
    run([p = processor, task]() { return p->enqueueAddChecklistItem(ws, task, u"Chairs"_s); });
    const QString item = itemsOf(task).first().itemId;
    const QString checklist = QStringLiteral("/api/v1/tasks/%1/checklist").arg(taskId);
    const QString itemChange = (c.change == Change::tick ? u"PATCH "_s : u"DELETE "_s) + checklist +
                               QStringLiteral("/%1").arg(itemId);
    answer(u"POST "_s + checklist, ok(itemJson(itemId, taskId, "Chairs", false)).withResponseDelay(5s));
    answer(itemChange, c.change == Change::tick ? ok(itemJson(itemId, taskId, "Chairs", true)) : ok(nullptr));
    auto queueChange = [&]() -> QCoro::Task<> {
      if (c.change == Change::tick) return processor->enqueueToggleChecklist(ws, task, item, true);
      return processor->enqueueDeleteChecklistItem(ws, task, item);
    };

    const qsizetype sentBefore = transport->requests().size();
    foundation::SharedFuture<void> pass(processor->drainPass(ws));
    ASSERT_TRUE(
        foundation::testing::spinUntil([&] { return transport->requests().size() == sentBefore + 1; }, 10s));
    if (c.whileTheAcknowledgementIsWritten) {
      ASSERT_NO_FATAL_FAILURE(queueWhileTheAcknowledgementIsWritten(pass, queueChange));
    } else {
      clock->advance(5s);
      ASSERT_TRUE(foundation::testing::spinUntil([&] { return pass.isReady(); }, 10s));
      run(queueChange);
    }
    pass.result();
    drain();

    EXPECT_TRUE(sent().contains(itemChange)) << "the change never reached the server";
    EXPECT_TRUE(queue().isEmpty()) << queue().size() << " operations left";
    const auto items = itemsOf(task);
    if (c.change == Change::tick) {
      ASSERT_EQ(items.size(), 1);
      EXPECT_EQ(items.first().itemId, QStringLiteral("s:%1").arg(itemId));
      EXPECT_TRUE(items.first().isDone) << "the tick was lost";
    } else {
      EXPECT_TRUE(items.isEmpty()) << "the removed item is still listed";
    }
  }
}

TEST_F(TaskOpsDrainTest, ACreationAcknowledgementRekeysTheTaskAndEverythingQueuedOnIt) {
  const QString key = run([p = processor]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Retreat"_s, .assigneeId = me, .coExecutorIds = {5}});
  });
  run([p = processor, key]() { return p->enqueueAddChecklistItem(ws, key, u"Book hall"_s); });
  const QString item = itemsOf(key).first().itemId;
  run([p = processor, key, item]() { return p->enqueueToggleChecklist(ws, key, item, true); });
  const QString child = run([p = processor, key]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Sub"_s, .assigneeId = me, .parentLocalKey = key});
  });

  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100, "2026-01-01T10:00:00.000Z", {{"title", "Retreat"}})));
  answer(u"POST /api/v1/tasks/100/checklist"_s, ok(itemJson(500, 100, "Book hall", false)));
  answer(u"PATCH /api/v1/tasks/100/checklist/500"_s, ok(itemJson(500, 100, "Book hall", true)));
  answer(u"GET /api/v1/tasks/100"_s, ok(taskJson(100)));
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(101, "2026-01-01T10:00:00.000Z", {{"parentTaskId", 100}})));
  drain();

  EXPECT_EQ(sent(), (QStringList{u"POST /api/v1/tasks"_s, u"POST /api/v1/tasks/100/checklist"_s,
                                 u"PATCH /api/v1/tasks/100/checklist/500"_s, u"POST /api/v1/tasks"_s}));
  const Json subtask = foundation::parseJson(*transport->requests().at(3).body);
  EXPECT_EQ(subtask.at("parentTaskId"), 100) << "the subtask was sent without its parent";
  EXPECT_TRUE(queue().isEmpty());
  EXPECT_FALSE(taskAt(key));
  const auto task = taskAt(u"s:100"_s);
  ASSERT_TRUE(task);
  EXPECT_EQ(task->serverId, 100);
  EXPECT_EQ(firstOf(tasks->watchParticipants(ws, u"s:100"_s)).size(), 3);  // moved with the task
  const auto items = itemsOf(u"s:100"_s);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items.first().itemId, u"s:500"_s);
  EXPECT_TRUE(items.first().isDone) << "the toggle made while the item was local was lost";
  EXPECT_EQ(taskAt(u"s:101"_s)->parentLocalKey, u"s:100"_s);
  EXPECT_FALSE(taskAt(child));
}

TEST_F(TaskOpsDrainTest, NetworkFailuresAnd401EndThePassWithEveryRowPending) {
  seedServerTask(1);
  seedServerTask(2);
  status(u"s:1"_s, "START");
  status(u"s:2"_s, "START");
  answer(u"POST /api/v1/tasks/1/status"_s, refusal(503, "SYSTEM.DOWN"));
  std::exception_ptr failure = drainFailure();
  ASSERT_TRUE(failure);
  EXPECT_TRUE(isNetworkFailure(failure));
  EXPECT_EQ(sent().size(), 1);
  EXPECT_EQ(queue().at(0).status, u"pending"_s);
  EXPECT_EQ(queue().at(0).attempts, 1);

  answer(u"POST /api/v1/tasks/1/status"_s, refusal(401, "AUTH.EXPIRED"));
  failure = drainFailure();
  ASSERT_TRUE(failure);
  EXPECT_FALSE(isNetworkFailure(failure));
  EXPECT_EQ(sent().size(), 2) << "the pass went on after a 401";
  for (const auto& row : queue()) EXPECT_EQ(row.status, u"pending"_s);
  EXPECT_EQ(taskAt(u"s:1"_s)->status, u"IN_PROGRESS"_s);
}

TEST_F(TaskOpsDrainTest, OperationsOfAnotherUserAreNeverSent) {
  seedServerTask(5);
  insertOpRow(ChangeStatusOp{.action = u"START"_s}, u"s:5"_s, u"43"_s);
  drain();
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_EQ(queue().size(), 1);
  EXPECT_EQ(queue().first().attempts, 0);
}

TEST_F(TaskOpsDrainTest, AnUnreadableSuccessIsSettledByReadingTheTaskBack) {
  seedServerTask(5);
  status(u"s:5"_s, "START");
  answer(u"POST /api/v1/tasks/5/status"_s,
         FakeReply::json(200, {{"success", true}, {"data", {{"id", "x"}}}}));
  answer(u"GET /api/v1/tasks/5"_s, ok(taskJson(5, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}})));
  drain();
  EXPECT_TRUE(queue().isEmpty()) << "an accepted change was kept as failed";
  EXPECT_EQ(taskAt(u"s:5"_s)->status, u"IN_PROGRESS"_s);
  EXPECT_EQ(taskAt(u"s:5"_s)->syncedAtMs, 0);
  settleEvents();
  EXPECT_EQ(seen, QList<TaskOpsEvent>{TaskOpsEvent::acked});
}

TEST_F(TaskOpsDrainTest, AnItemDeletedWhileItsAdditionIsInFlightIsNotRecreated) {
  seedServerTask(5);
  run([p = processor]() { return p->enqueueAddChecklistItem(ws, u"s:5"_s, u"Chairs"_s); });
  const QString item = itemsOf(u"s:5"_s).first().itemId;
  answer(u"POST /api/v1/tasks/5/checklist"_s, ok(itemJson(500, 5, "Chairs", false)).withResponseDelay(5s));
  answer(u"DELETE /api/v1/tasks/5/checklist/500"_s, ok(nullptr));

  foundation::SharedFuture<void> pass(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s));
  run([p = processor, item]() { return p->enqueueDeleteChecklistItem(ws, u"s:5"_s, item); });
  clock->advance(5s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return pass.isReady(); }, 10s));
  pass.result();

  EXPECT_TRUE(itemsOf(u"s:5"_s).isEmpty()) << "the late reply brought the deleted item back";
  EXPECT_EQ(sent().last(), u"DELETE /api/v1/tasks/5/checklist/500"_s);
  EXPECT_TRUE(queue().isEmpty());
}

TEST_F(TaskOpsDrainTest, ATaskDeletedWhileItsCreationIsInFlightIsDeletedOnTheServerToo) {
  const QString key = run(
      [p = processor]() { return p->enqueueCreate(ws, TaskCreation{.title = u"Oops"_s, .assigneeId = me}); });
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100)).withResponseDelay(5s));
  answer(u"DELETE /api/v1/tasks/100"_s, ok(nullptr));

  foundation::SharedFuture<void> pass(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s));
  run([p = processor, key]() { return p->enqueueDeleteTask(ws, key); });
  EXPECT_TRUE(firstOf(tasks->watchAllLive(ws)).isEmpty());
  clock->advance(5s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return pass.isReady(); }, 10s));
  pass.result();

  EXPECT_EQ(sent(), (QStringList{u"POST /api/v1/tasks"_s, u"DELETE /api/v1/tasks/100"_s}))
      << "the task the server made stayed there";
  EXPECT_FALSE(taskAt(u"s:100"_s)) << "the late reply brought the deleted task back";
  EXPECT_TRUE(firstOf(tasks->watchAllLive(ws)).isEmpty());
  EXPECT_TRUE(queue().isEmpty());
}

// The member signs out while a creation is on its way: the reset empties the tasks and their queue, and the
// acknowledgement that lands afterwards finds no task under its old key. It must leave nothing behind, not
// the server's task kept for deletion nor the deletion queued for it, which the next member's drainer
// would send.
TEST_F(TaskOpsDrainTest, ACreationAcknowledgedAfterTheSessionEndedLeavesNothingBehind) {
  run([p = processor]() { return p->enqueueCreate(ws, TaskCreation{.title = u"Mine"_s, .assigneeId = me}); });
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100)).withResponseDelay(5s));
  foundation::SharedFuture<void> pass(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s));

  db_->writeGate().advance();  // the session reset's first step, then its clears
  run([t = tasks, o = ops]() -> QCoro::Task<> {
    co_await t->clearAll();
    co_await o->clearAll();
  });
  clock->advance(5s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return pass.isReady(); }, 10s));
  pass.result();

  EXPECT_FALSE(taskAt(u"s:100"_s)) << "the signed-out member's task was written after the sign-out";
  EXPECT_TRUE(queue().isEmpty()) << "an operation of the signed-out member was queued after the sign-out";
  EXPECT_EQ(sent(), QStringList{u"POST /api/v1/tasks"_s});
}

// A drainer of an ended session may still be waiting for a reply while the new session's drainer sends the
// same row again: the second acknowledgement must not take the task, or an item, for deleted.
TEST_F(TaskOpsDrainTest, TwoAcknowledgementsOfOneChangeKeepWhatTheyCreated) {
  seedServerTask(5);
  const QString key = run([p = processor]() {
    return p->enqueueCreate(ws, TaskCreation{.title = u"Twice"_s, .assigneeId = me});
  });
  run([p = processor]() { return p->enqueueAddChecklistItem(ws, u"s:5"_s, u"Chairs"_s); });
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100)).withResponseDelay(5s));
  answer(u"POST /api/v1/tasks"_s, ok(taskJson(100)).withResponseDelay(5s));
  answer(u"POST /api/v1/tasks/5/checklist"_s, ok(itemJson(500, 5, "Chairs", false)).withResponseDelay(5s));
  answer(u"POST /api/v1/tasks/5/checklist"_s, ok(itemJson(500, 5, "Chairs", false)).withResponseDelay(5s));
  auto second = std::make_shared<TaskOpsProcessor>(api, db_, ops, tasks, repo, clock, me);

  foundation::SharedFuture<void> first(processor->drainPass(ws));
  foundation::SharedFuture<void> again(second->drainPass(ws));
  for (int reply = 1; reply <= 2; ++reply) {
    ASSERT_TRUE(
        foundation::testing::spinUntil([&] { return transport->requests().size() == 2 * reply; }, 10s));
    clock->advance(5s);
  }
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return first.isReady() && again.isReady(); }, 10s));
  first.result();
  again.result();
  second->dispose();

  EXPECT_EQ(sent().size(), 4) << "something was deleted on the server: "
                              << sent().join(u", "_s).toStdString();
  const auto task = taskAt(u"s:100"_s);
  ASSERT_TRUE(task);
  EXPECT_FALSE(task->isDeleted);
  EXPECT_FALSE(taskAt(key));
  ASSERT_EQ(itemsOf(u"s:5"_s).size(), 1);
  EXPECT_EQ(itemsOf(u"s:5"_s).first().itemId, u"s:500"_s);
  EXPECT_TRUE(queue().isEmpty());
}

TEST_F(TaskOpsDrainTest, ARefusedDeletionPurgesATaskTheServerNoLongerShows) {
  seedServerTask(5);
  run([p = processor]() { return p->enqueueDeleteTask(ws, u"s:5"_s); });
  answer(u"DELETE /api/v1/tasks/5"_s, refusal(404, "TASKS.NOT_FOUND"));
  answer(u"GET /api/v1/tasks/5"_s, refusal(404, "TASKS.NOT_FOUND"));
  drain();
  EXPECT_FALSE(taskAt(u"s:5"_s));
  ASSERT_EQ(queue().size(), 1);
  EXPECT_EQ(queue().first().status, u"failed"_s);
  EXPECT_EQ(queue().first().lastErrorCode, u"TASKS.NOT_FOUND"_s);
}

TEST_F(TaskOpsDrainTest, OnlyTheLastOfTwoTogglesWritesItsReply) {
  seedServerTask(5);
  run([t = tasks]() {
    return t->insertLocalChecklistItem(
        AppTaskChecklistItemsCompanion::insert(ws, u"s:5"_s, u"s:12"_s, u"Item"_s, u"{}"_s));
  });
  run([p = processor]() { return p->enqueueToggleChecklist(ws, u"s:5"_s, u"s:12"_s, true); });
  run([p = processor]() { return p->enqueueToggleChecklist(ws, u"s:5"_s, u"s:12"_s, false); });
  answer(u"PATCH /api/v1/tasks/5/checklist/12"_s, ok(itemJson(12, 5, "First reply", true)));
  answer(u"PATCH /api/v1/tasks/5/checklist/12"_s, ok(itemJson(12, 5, "Second reply", false)));

  foundation::SharedFuture<void> pass(processor->drainPass(ws));
  // A second request while the pass runs is folded into it.
  foundation::SharedFuture<void> folded(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return pass.isReady() && folded.isReady(); }, 10s));
  pass.result();
  EXPECT_EQ(sent().size(), 2);
  const auto items = itemsOf(u"s:5"_s);
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items.first().title, u"Second reply"_s);
  EXPECT_FALSE(items.first().isDone);
}

TEST_F(TaskOpsDrainTest, EachWorkspaceDrainsInItsOwnFlight) {
  const QString other = u"8"_s;
  seedServerTask(5);
  auto row = taskRow(other, u"s:6"_s);
  row.serverId = 6;
  insertTask(row);
  status(u"s:5"_s, "START");
  run([p = processor, other]() {
    return p->enqueueStatusChange(other, u"s:6"_s, u"START"_s, std::nullopt, std::nullopt);
  });
  // Workspace 7's change waits on a slow server; workspace 8's must go out meanwhile.
  answer(u"POST /api/v1/tasks/5/status"_s,
         ok(taskJson(5, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}})).withResponseDelay(5s));
  answer(u"POST /api/v1/tasks/6/status"_s,
         ok(taskJson(6, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}, {"workspaceId", 8}})));

  foundation::SharedFuture<void> slow(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return transport->requests().size() == 1; }, 10s));
  foundation::SharedFuture<void> fast(processor->drainPass(other));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return fast.isReady(); }, 10s));
  fast.result();
  EXPECT_FALSE(slow.isReady());
  EXPECT_EQ(sent(), (QStringList{u"POST /api/v1/tasks/5/status"_s, u"POST /api/v1/tasks/6/status"_s}))
      << "workspace 8's pass returned without sending, folded into workspace 7's";
  EXPECT_EQ(taskAt(u"s:5"_s)->status, u"IN_PROGRESS"_s) << "still the optimistic row";

  // A second request for the slow workspace still folds into its running pass.
  foundation::SharedFuture<void> folded(processor->drainPass(ws));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return folded.isReady(); }, 10s));
  EXPECT_EQ(transport->requests().size(), 2);
  clock->advance(5s);
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return slow.isReady(); }, 10s));
  slow.result();
  EXPECT_EQ(transport->requests().size(), 2);
  EXPECT_TRUE(queue().isEmpty());
}

// Edits reach the server as they were made: a cleared due date or project as null, nothing that did not
// change; the local row then holds what the server answered.
TEST_F(TaskOpsDrainTest, AnEditSendsOnlyItsKeysWithNullsAndTheRowKeepsTheServersAnswer) {
  struct Case {
    const char* name;
    Json patch;
    const char* body;
    Json reply;  // keys of the server's task besides the defaults
    std::optional<qint64> dueAtMs;
    std::optional<qint64> projectId;
    std::optional<qint64> stageId;
    const char* title;
  };
  const qint64 due = 1'767'261'600'000;  // 2026-01-01T10:00:00Z
  const Json before = {
      {"title", "Chairs"}, {"dueAt", "2026-01-01T10:00:00.000Z"}, {"projectId", 10}, {"stageId", 3}};
  const Case cases[] = {
      {"due date cleared", Json{{"dueAt", nullptr}}, R"({"dueAt":null})",
       Json{{"title", "Chairs"}, {"projectId", 10}, {"stageId", 3}}, std::nullopt, 10, 3, "Chairs"},
      {"moved to project 30", Json{{"projectId", 30}}, R"({"projectId":30})",
       Json{{"title", "Chairs"}, {"dueAt", "2026-01-01T10:00:00.000Z"}, {"projectId", 30}, {"stageId", 31}},
       due, 30, 31, "Chairs"},
      {"taken out of its project", Json{{"projectId", nullptr}}, R"({"projectId":null})",
       Json{{"title", "Chairs"}, {"dueAt", "2026-01-01T10:00:00.000Z"}}, due, std::nullopt, std::nullopt,
       "Chairs"},
      {"title only", Json{{"title", "Tables"}}, R"({"title":"Tables"})",
       Json{{"title", "Tables"}, {"dueAt", "2026-01-01T10:00:00.000Z"}, {"projectId", 10}, {"stageId", 3}},
       due, 10, 3, "Tables"},
  };
  qint64 id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString key = QStringLiteral("s:%1").arg(++id);
    seedServerTask(id, 0, QString::fromStdString(before.dump()));
    exec(
        u"UPDATE tasks SET title = 'Chairs', due_at_ms = ?, project_id = 10, stage_id = 3 WHERE local_key = ?"_s,
        {due, key});
    run([p = processor, key, patch = c.patch]() { return p->enqueueUpdate(ws, key, patch); });
    const QString path = QStringLiteral("PATCH /api/v1/tasks/%1").arg(id);
    answer(path, ok(taskJson(id, "2026-01-02T10:00:00.000Z", c.reply)));
    const qsizetype sentBefore = transport->requests().size();
    const QString opId = queue().last().opId;
    drain();

    ASSERT_EQ(transport->requests().size(), sentBefore + 1);
    const auto& request = transport->requests().last();
    EXPECT_EQ(QString::fromLatin1(request.method) + u' ' + request.url.path(), path);
    EXPECT_EQ(foundation::parseJson(*request.body).dump(), Json::parse(c.body).dump());
    EXPECT_EQ(request.headers.value(u"Idempotency-Key"_s), opId);
    const auto row = taskAt(key);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->dueAtMs, c.dueAtMs);
    EXPECT_EQ(row->projectId, c.projectId);
    EXPECT_EQ(row->stageId, c.stageId);
    EXPECT_EQ(row->title, QString::fromLatin1(c.title));
    EXPECT_EQ(row->syncedAtMs, 0);
  }
  EXPECT_TRUE(queue().isEmpty());
}

// A lost reply, a drainer killed between the reply and the re-key, or a "task.sync" nudge that lands first:
// the pull sync stores the server's copy of what was just created before the acknowledgement re-keys the
// local row onto it. The two rows become one, the changes queued on the local row follow it, and the
// change of another task queued behind them still goes out in the same pass.
TEST_F(TaskOpsDrainTest, AnAcknowledgementMergesWithTheServersCopyThatAPullSyncStoredFirst) {
  enum class Created { task, checklistItem };
  struct Case {
    const char* name;
    Created created;
    qint64 otherTask;
    Json syncedTask;  // the server's copy, as the pull sync brings it
    QList<std::pair<QString, Json>> replies;
  };
  const Case cases[] = {
      {"a created task",
       Created::task,
       2,
       taskJson(100, "2026-01-01T10:00:00.000Z", {{"title", "Retreat"}}),
       {{u"POST /api/v1/tasks"_s, taskJson(100, "2026-01-01T10:00:00.000Z", {{"title", "Retreat"}})},
        {u"POST /api/v1/tasks/100/status"_s,
         taskJson(100, "2026-01-01T11:00:00.000Z", {{"title", "Retreat"}, {"status", "IN_PROGRESS"}})}}},
      {"a created checklist item",
       Created::checklistItem,
       3,
       taskJson(5, "2026-01-01T10:00:00.000Z",
                {{"checklist", Json::array({itemJson(500, 5, "Chairs", false)})}}),
       {{u"POST /api/v1/tasks/5/checklist"_s, itemJson(500, 5, "Chairs", false)},
        {u"PATCH /api/v1/tasks/5/checklist/500"_s, itemJson(500, 5, "Chairs", true)}}},
  };
  storeSyncToken();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seedServerTask(c.otherTask);
    // The creation, then a change of what it creates, then a change of another task.
    if (c.created == Created::task) {
      const QString key = run([p = processor]() {
        return p->enqueueCreate(ws, TaskCreation{.title = u"Retreat"_s, .assigneeId = me});
      });
      status(key, "START");
    } else {
      seedServerTask(5);
      run([p = processor]() { return p->enqueueAddChecklistItem(ws, u"s:5"_s, u"Chairs"_s); });
      const QString item = itemsOf(u"s:5"_s).first().itemId;
      run([p = processor, item]() { return p->enqueueToggleChecklist(ws, u"s:5"_s, item, true); });
    }
    status(QStringLiteral("s:%1").arg(c.otherTask), "START");

    answer(u"GET /api/v1/tasks/sync"_s,
           syncReply({{"tasks", Json::array({{{"id", c.syncedTask.at("id")}, {"task", c.syncedTask}}})}},
                     false, std::nullopt, "t1"));
    run([r = repo]() { return r->sync(me, ws); });
    for (const auto& [request, reply] : c.replies) answer(request, ok(reply));
    const QString otherChange = QStringLiteral("POST /api/v1/tasks/%1/status").arg(c.otherTask);
    answer(otherChange, ok(taskJson(c.otherTask, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}})));

    EXPECT_FALSE(drainFailure()) << "the pass ended on the acknowledgement";
    EXPECT_TRUE(queue().isEmpty()) << queue().size() << " operations left";
    EXPECT_EQ(count(u"tasks"_s, u"local_key LIKE 'l:%'"_s), 0);
    EXPECT_EQ(count(u"task_checklist_items"_s, u"item_id LIKE 'l:%'"_s), 0);
    EXPECT_TRUE(sent().contains(otherChange)) << "the other task's change was held back";
    EXPECT_EQ(taskAt(QStringLiteral("s:%1").arg(c.otherTask))->status, u"IN_PROGRESS"_s);
    if (c.created == Created::task) {
      EXPECT_EQ(count(u"tasks"_s, u"title = 'Retreat'"_s), 1) << "the task is listed twice";
      const auto task = taskAt(u"s:100"_s);
      ASSERT_TRUE(task);
      EXPECT_EQ(task->status, u"IN_PROGRESS"_s) << "the change queued on the new task was lost";
      EXPECT_EQ(count(u"task_participants"_s, u"task_local_key LIKE 'l:%'"_s), 0);
    } else {
      const auto items = itemsOf(u"s:5"_s);
      ASSERT_EQ(items.size(), 1) << "the item is listed twice";
      EXPECT_EQ(items.first().itemId, u"s:500"_s);
      EXPECT_TRUE(items.first().isDone) << "the tick queued on the new item was lost";
    }
  }
}

// An operation whose settling fails for a reason that is not the network is held for the user, and the
// operations queued behind it go out in the same pass.
TEST_F(TaskOpsDrainTest, AnOperationThatFailsForAnotherReasonThanTheNetworkDoesNotHoldBackTheQueue) {
  struct Case {
    const char* name;
    foundation::FakeReply reply;
  };
  const Case cases[] = {
      {"a creation answered with a reply that does not decode",
       FakeReply::json(201, {{"success", true}, {"data", {{"id", "x"}}}})},
      {"a creation answered without data", FakeReply::json(201, {{"success", true}, {"data", nullptr}})},
  };
  qint64 other = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++other;
    seedServerTask(other);
    const QString key = run([p = processor]() {
      return p->enqueueCreate(ws, TaskCreation{.title = u"Stuck"_s, .assigneeId = me});
    });
    status(QStringLiteral("s:%1").arg(other), "START");
    answer(u"POST /api/v1/tasks"_s, c.reply);
    const QString otherChange = QStringLiteral("POST /api/v1/tasks/%1/status").arg(other);
    answer(otherChange, ok(taskJson(other, "2026-01-01T10:00:00.000Z", {{"status", "IN_PROGRESS"}})));

    EXPECT_FALSE(drainFailure());
    EXPECT_TRUE(sent().contains(otherChange)) << "the change behind the stuck creation was held back";
    const auto rows = queue();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().taskLocalKey, key);
    EXPECT_EQ(rows.first().status, u"failed"_s);
    EXPECT_TRUE(taskAt(key)) << "the local task stays for the user to retry or discard";
    run([p = processor, id = rows.first().opId]() { return p->cancelOp(id, ws); });
  }
}

TEST_F(TaskOpsDrainTest, DiscardingARefusedCreationRemovesTheTaskAndItsQueue) {
  const QString key = run(
      [p = processor]() { return p->enqueueCreate(ws, TaskCreation{.title = u"Nope"_s, .assigneeId = me}); });
  run([p = processor, key]() { return p->enqueueAddChecklistItem(ws, key, u"Item"_s); });
  answer(u"POST /api/v1/tasks"_s, refusal(403, "TASKS.FORBIDDEN"));
  drain();
  ASSERT_TRUE(taskAt(key)) << "a refused creation keeps its local task";
  EXPECT_EQ(queue().first().status, u"failed"_s);
  EXPECT_EQ(queue().size(), 2);

  run([p = processor, id = queue().first().opId]() { return p->cancelOp(id, ws); });
  EXPECT_FALSE(taskAt(key));
  EXPECT_TRUE(queue().isEmpty());
  EXPECT_EQ(count(u"task_checklist_items"_s), 0);
}

}  // namespace
}  // namespace halvoren
