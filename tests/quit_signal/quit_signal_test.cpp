// A quit the system asks for — SIGTERM at a desktop's log-out or a shutdown, SIGINT from a terminal's Ctrl+C
// — ends the client the way its own quit does: the write still queued for the local database when the signal
// comes is on disk once the process has ended, and the process ends normally.
//
// The same binary is the process that gets the signal: started with HALVOREN_QUIT_SIGNAL_WORKER set, its only
// test opens a database in the given folder, keeps its worker busy until the quit has begun with a write
// queued behind, says it is ready, and runs the event loop until a quit request ends it.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/quit_drain.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/system_quit_requests.h"
#include "tests/support/kill_harness_testing.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <condition_variable>
#include <mutex>

#include <signal.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::SqlConnection;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

constexpr std::chrono::milliseconds kQuitWriteLimit{5000};

QString env(const char* name) { return qEnvironmentVariable(name); }

// Set once the quit has begun; the database worker sleeps on it until then (20 s at most, so a quit that never
// comes ends the worker's test instead of hanging it).
class QuitFlag {
 public:
  void raise() {
    {
      std::lock_guard lock(mutex_);
      raised_ = true;
    }
    changed_.notify_all();
  }
  bool raised() {
    std::lock_guard lock(mutex_);
    return raised_;
  }
  void waitRaised(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [this] { return raised_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool raised_ = false;
};

TEST(QuitSignalWorker, QueueAWriteAndWaitForTheQuit) {
  if (env("HALVOREN_QUIT_SIGNAL_WORKER").isEmpty()) GTEST_SKIP() << "started by QuitSignalTest only";
  const QString folder = env("HALVOREN_QUIT_SIGNAL_DB");
  auto db = AppDatabase::atFile({.supportDirectory = [folder] { return folder; }});
  auto open = [](SqlConnection&) {};
  runTask(db->run(open));

  auto quitBegun = std::make_shared<QuitFlag>();
  foundation::SystemQuitRequests requests([quitBegun] {
    quitBegun->raise();
    QCoreApplication::quit();
  });
  ASSERT_TRUE(requests.listening());
  // A slow disk: the worker is busy until the quit has begun, so the write below is still queued then.
  auto busy = [quitBegun](SqlConnection&) { quitBegun->waitRaised(20s); };
  auto write = [](SqlConnection& c) {
    c.execute(u"INSERT INTO app_kv (key, value, updated_at) VALUES ('quit.probe', 'written', 1)"_s);
  };
  foundation::spawn(db->run(busy), u"[test]"_s);
  foundation::spawn(db->run(write), u"[test]"_s);

  QFile ready(folder + u"/ready"_s);
  ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
  ready.close();
  QCoreApplication::exec();
  EXPECT_TRUE(quitBegun->raised());
  EXPECT_TRUE(closeDatabaseAtQuit(db, kQuitWriteLimit));
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, AWriteQueuedWhenTheSignalComesIsOnDiskAfterwards) {
  if (!env("HALVOREN_QUIT_SIGNAL_WORKER").isEmpty()) GTEST_SKIP();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess* worker = testing::startTestWorker(
      u"QuitSignalWorker.*"_s,
      {{u"HALVOREN_QUIT_SIGNAL_WORKER"_s, u"1"_s}, {u"HALVOREN_QUIT_SIGNAL_DB"_s, dir.path()}});
  ASSERT_TRUE(spinUntil([&] { return QFileInfo::exists(dir.filePath(u"ready"_s)); }, 60s))
      << "the worker never got ready";
  ASSERT_EQ(::kill(static_cast<pid_t>(worker->processId()), GetParam()), 0);
  ASSERT_TRUE(testing::finishTestWorker(worker, 60s)) << "the worker did not end normally after the signal";

  auto db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
  auto read = [](SqlConnection& c) {
    return c.select(u"SELECT value FROM app_kv WHERE key = 'quit.probe'"_s);
  };
  const auto rows = runTask(db->run(read));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().at(0).toText(), u"written"_s);
  runTask(db->close());
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
}  // namespace halvoren
