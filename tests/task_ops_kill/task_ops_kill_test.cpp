// The task operation queue survives being killed at any moment: 100 operations (creations, checklist items
// added to the new tasks and ticked, status changes) are queued while the server is unreachable, then a
// drainer process is started on the same database and killed with SIGKILL at random moments, 30 times,
// before one last drainer finishes. The server must end up holding exactly the intended tasks, each change
// applied once.
//
// The same binary is the drainer: started with HALVOREN_TASK_OPS_WORKER set, its only test opens the
// database, queues or drains, and exits.
#include "app/core/storage/db/app_database.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/data/tasks_backend_testing.h"
#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/kill_harness_testing.h"
#include "tests/support/test_backend.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <cstdio>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::TestBackend;

// 20 tasks, five operations each: the creation, two items, a tick on the first item, a status change.
constexpr int kTasks = 20;
constexpr int kOperations = kTasks * 5;
constexpr int kKills = 30;
// A drainer needs about 150 ms to open the database and reach the server; most die in the middle of a pass.
constexpr std::chrono::milliseconds kShortestLife{100};
constexpr std::chrono::milliseconds kLongestLife{500};
const QString kWs = u"1"_s;

QString taskTitle(int i) { return QStringLiteral("kill-task-%1").arg(i, 2, 10, QLatin1Char('0')); }
QString firstItem(int i) { return QStringLiteral("first-%1").arg(i); }
QString secondItem(int i) { return QStringLiteral("second-%1").arg(i); }
// Even tasks are started, odd ones finished at once.
QString actionOf(int i) { return i % 2 == 0 ? u"START"_s : u"COMPLETE"_s; }
QString statusOf(int i) { return i % 2 == 0 ? u"IN_PROGRESS"_s : u"DONE"_s; }

QString env(const char* name) { return qEnvironmentVariable(name); }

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
    for (int i = 0; i < kTasks; ++i) {
      const QString key = runTask(tasks.processor->enqueueCreate(kWs, TaskCreation{.title = taskTitle(i)}));
      runTask(tasks.processor->enqueueAddChecklistItem(kWs, key, firstItem(i)));
      runTask(tasks.processor->enqueueAddChecklistItem(kWs, key, secondItem(i)));
      const QString item = tasks.itemKeyByTitle(kWs, key, firstItem(i));
      ASSERT_FALSE(item.isEmpty());
      runTask(tasks.processor->enqueueToggleChecklist(kWs, key, item, true));
      runTask(tasks.processor->enqueueStatusChange(kWs, key, actionOf(i), std::nullopt, std::nullopt));
    }
    EXPECT_EQ(tasks.queued(), kOperations);
    // The server is unreachable: the pass ends on the first operation, which stays pending.
    EXPECT_ANY_THROW(runTask(tasks.processor->drainPass(kWs)));
  } else {
    for (int pass = 0; pass < 100 && tasks.queued() > 0; ++pass) {
      try {
        runTask(tasks.processor->drainPass(kWs));
      } catch (...) {
        spinUntil([] { return false; }, 100ms);
      }
    }
    EXPECT_EQ(tasks.queued(), 0) << "every operation acknowledged, none refused";
  }
  tasks.dispose();
  runTask(db->close());
}

// --- The test ------------------------------------------------------------------------------------------

class TaskOpsKillTest : public ::testing::Test {
 protected:
  QProcess* startWorker(const QString& mode, const QString& url) {
    return testing::startTestWorker(u"TaskOpsKillWorker.*"_s,
                                    {{u"HALVOREN_TASK_OPS_WORKER"_s, mode},
                                     {u"HALVOREN_TASK_OPS_DB"_s, dir_.path()},
                                     {u"HALVOREN_TASK_OPS_URL"_s, url},
                                     {u"HALVOREN_TASK_OPS_TOKEN"_s, token_},
                                     {u"HALVOREN_TASK_OPS_USER"_s, QString::number(userId_)}});
  }

  // The test tasks the server shows their creator, by title.
  static QMap<QString, api::TaskResponse> serverTasks(const testing::BackendSession& session, int& copies) {
    GeneratedTasksApi api(session.client);
    const TasksSyncPage page = runTask(api.syncPage(std::nullopt, std::nullopt));
    QMap<QString, api::TaskResponse> byTitle;
    copies = 0;
    for (const auto& entry : page.page.tasks) {
      if (!entry.task || !entry.task->title.startsWith(u"kill-task-"_s)) continue;
      ++copies;
      byTitle.insert(entry.task->title, *entry.task);
    }
    return byTitle;
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
  QTemporaryDir dir_;
  QString token_;
  qint64 userId_ = 0;
};

TEST_F(TaskOpsKillTest, TheServerEndsWithExactlyTheQueuedChangesWhateverMomentTheDrainerDies) {
  if (!env("HALVOREN_TASK_OPS_WORKER").isEmpty()) GTEST_SKIP();
  ASSERT_TRUE(backend_.seed(u"demo"_s));
  ASSERT_TRUE(backend_.start());
  const testing::BackendSession ann = testing::signInToBackend(backend_, clock_, TestBackend::demoPhone());
  userId_ = ann.userId;
  token_ = ann.client->options().headers.value(u"Authorization"_s).value_or(QString()).mid(7);

  ASSERT_TRUE(testing::finishTestWorker(startWorker(u"queue"_s, u"http://127.0.0.1:9"_s), 60s))
      << "queueing failed";

  QElapsedTimer elapsed;
  elapsed.start();
  const testing::KillRun run = testing::killWorkersAtRandom(
      kKills, [&] { return startWorker(u"drain"_s, backend_.baseUrl()); }, kShortestLife, kLongestLife);
  int copiesAfterKills = 0;
  serverTasks(ann, copiesAfterKills);
  ASSERT_TRUE(testing::finishTestWorker(startWorker(u"drain"_s, backend_.baseUrl()), 60s))
      << "the last drainer failed";

  int copies = 0;
  const QMap<QString, api::TaskResponse> tasks = serverTasks(ann, copies);
  EXPECT_EQ(copies, kTasks) << "each task created once";
  for (int i = 0; i < kTasks; ++i) {
    SCOPED_TRACE(taskTitle(i).toStdString());
    ASSERT_TRUE(tasks.contains(taskTitle(i)));
    const api::TaskResponse& task = tasks[taskTitle(i)];
    EXPECT_EQ(task.status, statusOf(i));
    QStringList items;
    for (const auto& item : task.checklist.value_or(QList<api::TaskChecklistItemResponse>()))
      items.append(item.title + (item.isDone ? u"=done"_s : u"=open"_s));
    EXPECT_EQ(items, (QStringList{firstItem(i) + u"=done"_s, secondItem(i) + u"=open"_s}));
  }

  // Every change went with its queued operation's key; a key may come again (a drainer died before it
  // settled the reply), never a second change.
  const QList<testing::BackendRequest> requests = backend_.requests();
  QSet<QByteArray> keys;
  qint64 changes = 0;
  for (const testing::BackendRequest& r : requests) {
    if (!r.path.startsWith(u"/api/v1/tasks"_s) || r.method == u"GET"_s) continue;
    ++changes;
    if (const std::optional<QByteArray> key = r.header("Idempotency-Key")) keys.insert(*key);
  }
  EXPECT_EQ(keys.size(), kOperations) << "one key per queued operation";
  std::printf(
      "[task ops kill] %d operations, %d drainers (%d killed while running), %d of %d tasks held before the "
      "last drainer, %lld change requests (%lld repeated with a seen key), %lld ms\n",
      kOperations, run.workers, run.killedWhileRunning, copiesAfterKills, kTasks,
      static_cast<long long>(changes), static_cast<long long>(changes - keys.size()),
      static_cast<long long>(elapsed.elapsed()));
}

}  // namespace
}  // namespace halvoren
