// The task operation queue survives being killed at any moment: operations of every kind (creations,
// checklist items added, ticked, renamed and removed, status changes, reschedules, edits, participants,
// stage moves, tags, delegations and deletions) are queued, on new tasks and on tasks the server already
// has, then a drainer process is started on the same database and killed with SIGKILL at random moments,
// 30 times, before one last drainer finishes. While a drainer drains, pull syncs run beside it, on a timer
// and on every "task.sync" the backend publishes on the user's realtime channel, so the server's copies of
// what was just created land before, between and after the acknowledgements. The server must end up holding
// exactly the intended tasks, each change applied once, and the queue must end empty.
//
// The same binary is the drainer: started with HALVOREN_TASK_OPS_WORKER set, its only test opens the
// database, queues or drains, and exits.
#include "app/core/storage/db/app_database.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/data/tasks_backend_testing.h"
#include "app/features/tasks/domain/task_op.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/kill_harness_testing.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/test_backend.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtWebSockets/QWebSocket>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::TestBackend;

// 20 new tasks, six operations each: the creation, two items, a tick and a rename of the first item, a
// status change. 10 tasks the server has: eight get ten changes each (status, due date, title,
// participants, stage, tags, a tick, a rename and a removal of an item, then a delegation), two are deleted.
constexpr int kTasks = 20;
constexpr int kKnown = 10;
constexpr int kKnownDeleted = 2;
constexpr int kOperations = kTasks * 6 + (kKnown - kKnownDeleted) * 10 + kKnownDeleted;
constexpr int kKills = 30;
// A drainer needs about 150 ms to open the database and reach the server; most die in the middle of a pass.
constexpr std::chrono::milliseconds kShortestLife{100};
constexpr std::chrono::milliseconds kLongestLife{600};
const QString kWs = u"1"_s;
// 2027-03-01T09:00:00Z, plus a day per known task.
constexpr qint64 kFirstDueMs = 1'803'978'000'000;

QString taskTitle(int i) { return QStringLiteral("kill-task-%1").arg(i, 2, 10, QLatin1Char('0')); }
QString firstItem(int i) { return QStringLiteral("first-%1").arg(i); }
QString renamedItem(int i) { return QStringLiteral("first-%1-renamed").arg(i); }
QString secondItem(int i) { return QStringLiteral("second-%1").arg(i); }
// Even tasks are started, odd ones finished at once.
QString actionOf(int i) { return i % 2 == 0 ? u"START"_s : u"COMPLETE"_s; }
QString statusOf(int i) { return i % 2 == 0 ? u"IN_PROGRESS"_s : u"DONE"_s; }

QString knownTitle(int k) { return QStringLiteral("kill-known-%1").arg(k, 2, 10, QLatin1Char('0')); }
QString editedTitle(int k) { return knownTitle(k) + u"-edited"_s; }
QString keptItem(int k) { return QStringLiteral("kept-%1").arg(k); }
QString keptRenamed(int k) { return QStringLiteral("kept-%1-renamed").arg(k); }
QString droppedItem(int k) { return QStringLiteral("dropped-%1").arg(k); }
bool isDeletedKnown(int k) { return k >= kKnown - kKnownDeleted; }
qint64 dueOf(int k) { return kFirstDueMs + qint64(k) * 86'400'000; }

QString env(const char* name) { return qEnvironmentVariable(name); }
QList<qint64> idsOf(const QString& text) {
  QList<qint64> ids;
  for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) ids.append(part.toLongLong());
  return ids;
}

// A rename has no enqueue call of its own (no screen renames an item yet): its row goes in as the processor
// would write it, stamped after everything queued so far.
void queueRename(testing::TasksClientTesting& tasks, const QString& taskKey, const QString& itemKey,
                 const QString& title) {
  const TaskOp op = RenameChecklistItemOp{.itemId = itemKey, .title = title};
  AppTaskOpsCompanion row = AppTaskOpsCompanion::insert(
      QUuid::createUuid().toString(QUuid::WithoutBraces), kWs, taskKey, op.opType(),
      QString::fromUtf8(foundation::dumpJson(op.toJson())), tasks.processor->nextEnqueueMs());
  row.ownerUserId = QString::number(tasks.userId);
  runTask(tasks.ops->insertOp(row));
}

// Pull syncs beside the drain: one at a time, and one more when asked while one runs.
class SyncBeside {
 public:
  explicit SyncBeside(testing::TasksClientTesting& tasks) : tasks_(tasks) {}
  void request() {
    if (stopped_) return;
    if (running_) {
      again_ = true;
      return;
    }
    running_ = true;
    foundation::spawn(loop(this), u"[TaskOpsKill]"_s);
  }
  // No sync starts after this one, and a running one does not go round again.
  void stop() {
    stopped_ = true;
    again_ = false;
  }
  bool idle() const { return !running_; }
  int runs() const { return runs_; }

 private:
  static QCoro::Task<> loop(SyncBeside* self) {
    do {
      self->again_ = false;
      ++self->runs_;
      try {
        co_await self->tasks_.repo->sync(self->tasks_.userId, kWs);
      } catch (...) {
        // A failed sync is tried again on the next nudge.
      }
    } while (self->again_ && !self->stopped_);
    self->running_ = false;
  }

  testing::TasksClientTesting& tasks_;
  bool running_ = false;
  bool again_ = false;
  bool stopped_ = false;
  int runs_ = 0;
};

// The user's realtime channel: every "task.sync" the backend publishes asks for a pull sync.
class NudgeListener {
 public:
  NudgeListener(const std::shared_ptr<foundation::HttpClient>& client, qint64 userId, const QString& url,
                std::function<void()> onTaskSync)
      : onTaskSync_(std::move(onTaskSync)) {
    api::AuthApi auth(client);
    const QString channel = QStringLiteral("user:%1").arg(userId);
    const QString connectToken = runTask(auth.getCentrifugoConnectionToken()).data.value().data.token;
    const QString subscribeToken = runTask(auth.getCentrifugoSubscriptionToken(
                                               api::CentrifugoSubscriptionTokenRequest{.channel = channel}))
                                       .data.value()
                                       .data.token;
    const QList<foundation::Json> commands = {
        foundation::Json{{"id", 1}, {"connect", foundation::Json{{"token", connectToken.toStdString()}}}},
        foundation::Json{{"id", 2},
                         {"subscribe", foundation::Json{{"channel", channel.toStdString()},
                                                        {"token", subscribeToken.toStdString()}}}}};
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setCaCertificates(testing::RealtimeTestServer::caCertificates());
    socket_.setSslConfiguration(ssl);
    QObject::connect(&socket_, &QWebSocket::connected, [this, commands] {
      for (const foundation::Json& command : commands)
        socket_.sendTextMessage(QString::fromUtf8(foundation::dumpJson(command)));
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const foundation::Json message = foundation::parseJson(line.toUtf8());
        if (!message.is_object() || !message.contains("push")) continue;
        const foundation::Json& push = message.at("push");
        if (!push.is_object() || !push.contains("pub") || !push.at("pub").contains("data")) continue;
        const foundation::Json& data = push.at("pub").at("data");
        if (!data.is_object() || data.value("event", "") != "task.sync") continue;
        ++nudges_;
        onTaskSync_();
      }
    });
    socket_.open(QUrl(url));
  }
  int nudges() const { return nudges_; }

 private:
  std::function<void()> onTaskSync_;
  QWebSocket socket_;
  int nudges_ = 0;
};

// --- The drainer ---------------------------------------------------------------------------------------

TEST(TaskOpsKillWorker, QueueOrDrain) {
  if (env("HALVOREN_TASK_OPS_WORKER").isEmpty()) GTEST_SKIP() << "started by TaskOpsKillTest only";
  const QString folder = env("HALVOREN_TASK_OPS_DB");
  auto clock = std::make_shared<foundation::SystemClock>();
  auto db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
  auto client = std::make_shared<foundation::HttpClient>(
      foundation::BaseOptions{.baseUrl = env("HALVOREN_TASK_OPS_URL")},
      std::make_shared<foundation::QtHttpTransport>(*clock));
  client->options().headers.set(u"Authorization"_s, u"Bearer "_s + env("HALVOREN_TASK_OPS_TOKEN"));
  testing::TasksClientTesting tasks(db, client, clock, env("HALVOREN_TASK_OPS_USER").toLongLong());

  if (env("HALVOREN_TASK_OPS_WORKER") == u"queue") {
    // The tasks the server already has come in first, as after any earlier sync.
    runTask(tasks.repo->sync(tasks.userId, kWs));
    for (int i = 0; i < kTasks; ++i) {
      const QString key = runTask(tasks.processor->enqueueCreate(kWs, TaskCreation{.title = taskTitle(i)}));
      runTask(tasks.processor->enqueueAddChecklistItem(kWs, key, firstItem(i)));
      runTask(tasks.processor->enqueueAddChecklistItem(kWs, key, secondItem(i)));
      const QString item = tasks.itemKeyByTitle(kWs, key, firstItem(i));
      ASSERT_FALSE(item.isEmpty());
      runTask(tasks.processor->enqueueToggleChecklist(kWs, key, item, true));
      queueRename(tasks, key, item, renamedItem(i));
      runTask(tasks.processor->enqueueStatusChange(kWs, key, actionOf(i), std::nullopt, std::nullopt));
    }
    const qint64 other = env("HALVOREN_TASK_OPS_OTHER").toLongLong();
    const qint64 stage = env("HALVOREN_TASK_OPS_STAGE").toLongLong();
    const QList<qint64> tags = idsOf(env("HALVOREN_TASK_OPS_TAGS"));
    for (int k = 0; k < kKnown; ++k) {
      const QString key = tasks.taskKeyByTitle(kWs, knownTitle(k));
      ASSERT_TRUE(key.startsWith(u"s:"_s)) << "not synced: " << knownTitle(k).toStdString();
      if (isDeletedKnown(k)) {
        runTask(tasks.processor->enqueueDeleteTask(kWs, key));
        continue;
      }
      const QString kept = tasks.itemKeyByTitle(kWs, key, keptItem(k));
      const QString dropped = tasks.itemKeyByTitle(kWs, key, droppedItem(k));
      ASSERT_TRUE(kept.startsWith(u"s:"_s) && dropped.startsWith(u"s:"_s));
      runTask(tasks.processor->enqueueStatusChange(kWs, key, u"START"_s, std::nullopt, std::nullopt));
      runTask(tasks.processor->enqueueReschedule(
          kWs, key, foundation::DateTime::fromMillisecondsSinceEpoch(dueOf(k), /*isUtc=*/true)));
      runTask(tasks.processor->enqueueUpdate(kWs, key,
                                             foundation::Json{{"title", editedTitle(k).toStdString()}}));
      runTask(tasks.processor->enqueueReplaceParticipants(kWs, key, {other}, {}));
      runTask(tasks.processor->enqueueMoveStage(kWs, key, stage, std::nullopt));
      runTask(tasks.processor->enqueueReplaceTags(kWs, key, tags));
      runTask(tasks.processor->enqueueToggleChecklist(kWs, key, kept, true));
      queueRename(tasks, key, kept, keptRenamed(k));
      runTask(tasks.processor->enqueueDeleteChecklistItem(kWs, key, dropped));
      runTask(tasks.processor->enqueueDelegate(kWs, key, other));
    }
    EXPECT_EQ(tasks.queued(), kOperations);
  } else {
    // Its loop runs on after a request; the object stays until the loop has ended (kept, not freed, if a
    // sync never ends), so that no loop reads it once it is gone.
    auto owned = std::make_unique<SyncBeside>(tasks);
    SyncBeside& syncs = *owned;
    NudgeListener nudges(client, tasks.userId, env("HALVOREN_TASK_OPS_REALTIME"),
                         [&syncs] { syncs.request(); });
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&syncs] { syncs.request(); });
    ticker.start(40);
    for (int pass = 0; pass < 100 && tasks.queued() > 0; ++pass) {
      try {
        runTask(tasks.processor->drainPass(kWs));
      } catch (...) {
        spinUntil([] { return false; }, 100ms);
      }
    }
    ticker.stop();
    syncs.stop();
    spinUntil([&syncs] { return syncs.idle(); }, 120s);
    if (!syncs.idle()) {
      ADD_FAILURE() << "a pull sync was still running two minutes after the last request";
      (void)owned.release();
    }
    EXPECT_EQ(
        tasks.column(u"SELECT op_type || ' ' || status || ' ' || IFNULL(last_error_code, '') FROM task_ops"_s,
                     {}),
        QStringList())
        << "every operation acknowledged, none failed";
    // What the drainer shows: every task once, under its server key.
    EXPECT_EQ(tasks.column(u"SELECT local_key FROM tasks WHERE local_key LIKE 'l:%'"_s, {}), QStringList());
    EXPECT_EQ(tasks.column(u"SELECT item_id FROM task_checklist_items WHERE item_id LIKE 'l:%'"_s, {}),
              QStringList());
    std::printf("[task ops kill] last drainer: %d pull syncs, %d nudges\n", syncs.runs(), nudges.nudges());
  }
  tasks.dispose();
  runTask(db->close());
}

// --- The test ------------------------------------------------------------------------------------------

class TaskOpsKillTest : public ::testing::Test {
 protected:
  QProcess* startWorker(const QString& mode) {
    return testing::startTestWorker(u"TaskOpsKillWorker.*"_s,
                                    {{u"HALVOREN_TASK_OPS_WORKER"_s, mode},
                                     {u"HALVOREN_TASK_OPS_DB"_s, dir_.path()},
                                     {u"HALVOREN_TASK_OPS_URL"_s, backend_.baseUrl()},
                                     {u"HALVOREN_TASK_OPS_REALTIME"_s, backend_.realtime().url()},
                                     {u"HALVOREN_TASK_OPS_TOKEN"_s, token_},
                                     {u"HALVOREN_TASK_OPS_USER"_s, QString::number(userId_)},
                                     {u"HALVOREN_TASK_OPS_OTHER"_s, QString::number(other_)},
                                     {u"HALVOREN_TASK_OPS_STAGE"_s, QString::number(stage_)},
                                     {u"HALVOREN_TASK_OPS_TAGS"_s, tagsText()}});
  }
  QString tagsText() const {
    QStringList parts;
    for (qint64 id : tags_) parts << QString::number(id);
    return parts.join(u',');
  }

  // The tasks the server shows their creator, by id.
  static QMap<qint64, api::TaskResponse> serverTasks(const testing::BackendSession& session) {
    TasksApi api(session.client);
    QMap<qint64, api::TaskResponse> byId;
    std::optional<QString> cursor;
    do {
      const TasksSyncPage page = runTask(api.syncPage(cursor, std::nullopt));
      for (const auto& entry : page.page.tasks)
        if (entry.task) byId.insert(entry.task->id, *entry.task);
      cursor = page.pagination.hasMore ? page.pagination.cursor : std::nullopt;
    } while (cursor);
    return byId;
  }
  static int newTaskCopies(const QMap<qint64, api::TaskResponse>& tasks) {
    int copies = 0;
    for (const auto& task : tasks)
      if (task.title.startsWith(u"kill-task-"_s)) ++copies;
    return copies;
  }

  // Tasks the server has before anything is queued, in a project the user leads, each with two items.
  void seedKnownTasks(const testing::BackendSession& session) {
    TasksApi api(session.client);
    const TasksSyncPage page = runTask(api.syncPage(std::nullopt, std::nullopt));
    std::optional<qint64> project;
    for (const auto& entry : page.page.projectMembers)
      if (entry.member && entry.member->userId == userId_ && entry.member->role == u"LEAD"_s)
        project = entry.member->projectId;
    ASSERT_TRUE(project) << "the demo user leads no project";
    for (const auto& entry : page.page.projectMembers)
      if (entry.member && entry.member->projectId == *project && entry.member->userId != userId_)
        other_ = entry.member->userId;
    ASSERT_NE(other_, 0);
    QList<api::TaskProjectStageResponse> stages;
    for (const auto& entry : page.page.stages)
      if (entry.stage && entry.stage->projectId == *project) stages.append(*entry.stage);
    std::sort(stages.begin(), stages.end(),
              [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    ASSERT_GE(stages.size(), 2);
    stage_ = stages[1].id;
    for (const auto& entry : page.page.tags)
      if (entry.tag && tags_.size() < 2) tags_.append(entry.tag->id);
    ASSERT_EQ(tags_.size(), 2);
    std::sort(tags_.begin(), tags_.end());

    auto key = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    for (int k = 0; k < kKnown; ++k) {
      api::CreateTaskRequest request;
      request.title = knownTitle(k);
      request.projectId = *project;
      request.stageId = stages[0].id;
      const api::TaskResponse task = runTask(api.createTask(request, key()));
      known_.append(task.id);
      for (const QString& title : {keptItem(k), droppedItem(k)}) {
        api::AddChecklistItemRequest item;
        item.title = title;
        runTask(api.addChecklistItem(task.id, item, key()));
      }
    }
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
  QTemporaryDir dir_;
  QString token_;
  qint64 userId_ = 0;
  qint64 other_ = 0;
  qint64 stage_ = 0;
  QList<qint64> tags_;
  QList<qint64> known_;
};

TEST_F(TaskOpsKillTest, TheServerEndsWithExactlyTheQueuedChangesWhateverMomentTheDrainerDies) {
  if (!env("HALVOREN_TASK_OPS_WORKER").isEmpty()) GTEST_SKIP();
  ASSERT_TRUE(backend_.seed(u"demo"_s));
  ASSERT_TRUE(backend_.start());
  const testing::BackendSession ann = testing::signInToBackend(backend_, clock_, TestBackend::demoPhone());
  userId_ = ann.userId;
  token_ = ann.client->options().headers.value(u"Authorization"_s).value_or(QString()).mid(7);
  seedKnownTasks(ann);
  ASSERT_FALSE(HasFatalFailure());
  const qsizetype seeded = backend_.requests().size();

  ASSERT_TRUE(testing::finishTestWorker(startWorker(u"queue"_s), 60s)) << "queueing failed";

  QElapsedTimer elapsed;
  elapsed.start();
  const testing::KillRun run = testing::killWorkersAtRandom(
      kKills, [&] { return startWorker(u"drain"_s); }, kShortestLife, kLongestLife);
  const int copiesAfterKills = newTaskCopies(serverTasks(ann));
  ASSERT_TRUE(testing::finishTestWorker(startWorker(u"drain"_s), 90s)) << "the last drainer failed";

  const QMap<qint64, api::TaskResponse> tasks = serverTasks(ann);
  EXPECT_EQ(newTaskCopies(tasks), kTasks) << "each task created once";
  QMap<QString, api::TaskResponse> byTitle;
  for (const auto& task : tasks) byTitle.insert(task.title, task);
  auto itemsOf = [](const api::TaskResponse& task) {
    QStringList items;
    for (const auto& item : task.checklist.value_or(QList<api::TaskChecklistItemResponse>()))
      items.append(item.title + (item.isDone ? u"=done"_s : u"=open"_s));
    return items;
  };
  for (int i = 0; i < kTasks; ++i) {
    SCOPED_TRACE(taskTitle(i).toStdString());
    ASSERT_TRUE(byTitle.contains(taskTitle(i)));
    const api::TaskResponse& task = byTitle[taskTitle(i)];
    EXPECT_EQ(task.status, statusOf(i));
    EXPECT_EQ(itemsOf(task), (QStringList{renamedItem(i) + u"=done"_s, secondItem(i) + u"=open"_s}));
  }
  for (int k = 0; k < kKnown; ++k) {
    SCOPED_TRACE(knownTitle(k).toStdString());
    if (isDeletedKnown(k)) {
      EXPECT_FALSE(tasks.contains(known_[k])) << "a deleted task is still there";
      continue;
    }
    ASSERT_TRUE(tasks.contains(known_[k]));
    const api::TaskResponse& task = tasks[known_[k]];
    EXPECT_EQ(task.title, editedTitle(k));
    EXPECT_EQ(task.status, u"IN_PROGRESS"_s);
    ASSERT_TRUE(task.dueAt);
    EXPECT_EQ(task.dueAt->millisecondsSinceEpoch(), dueOf(k));
    EXPECT_EQ(task.assigneeId, other_);
    EXPECT_EQ(task.stageId, stage_);
    QList<qint64> tagIds = task.tagIds.value_or(QList<qint64>());
    std::sort(tagIds.begin(), tagIds.end());
    EXPECT_EQ(tagIds, tags_);
    QStringList coExecutors;
    for (const auto& p : task.participants)
      if (p.role == u"CO_EXECUTOR"_s) coExecutors << QString::number(p.userId);
    EXPECT_EQ(coExecutors, QStringList{QString::number(other_)});
    EXPECT_EQ(itemsOf(task), QStringList{keptRenamed(k) + u"=done"_s});
  }

  // Every change went with its queued operation's key; a key may come again (a drainer died before it
  // settled the reply), never a second change.
  const QList<testing::BackendRequest> requests = backend_.requests();
  QSet<QByteArray> keys;
  qint64 changes = 0;
  for (qsizetype n = seeded; n < requests.size(); ++n) {
    const testing::BackendRequest& r = requests[n];
    if (!r.path.startsWith(u"/api/v1/tasks"_s) || r.method == u"GET"_s) continue;
    ++changes;
    if (const std::optional<QByteArray> key = r.header("Idempotency-Key")) keys.insert(*key);
  }
  EXPECT_EQ(keys.size(), kOperations) << "one key per queued operation";
  std::printf(
      "[task ops kill] %d operations, %d drainers (%d killed while running), %d of %d new tasks held before "
      "the last drainer, %lld change requests (%lld repeated with a seen key), %lld ms\n",
      kOperations, run.workers, run.killedWhileRunning, copiesAfterKills, kTasks,
      static_cast<long long>(changes), static_cast<long long>(changes - keys.size()),
      static_cast<long long>(elapsed.elapsed()));
}

}  // namespace
}  // namespace halvoren
