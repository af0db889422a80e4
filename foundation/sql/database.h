// Database: one SQLite file behind one connection on one worker thread, opened lazily at the first statement.
//
// Everything runs as closures on the worker: `co_await db.run(f)` runs `f(SqlConnection&)` there and resumes
// the caller on the UI thread with its value or its exception (the exception crosses the thread unchanged).
// The closure is moved or copied into a heap job before anything runs. The first statement opens the file
// (locateFile, then SQLite, then onOpen on the worker); statements issued meanwhile wait for that same open,
// and a failed open is remembered: every statement of this object fails with that error until
// retryFailedOpen() lets the next statement open the file afresh (the lock released, space freed).
//
//   Database db({.locateFile = [] { return findFile(); }, .onOpen = [](SqlConnection& c) { migrate(c); }});
//   qint64 n = co_await db.run([](SqlConnection& c) {
//     return c.select(u"SELECT count(*) FROM t"_s)[0].at(0).toInt64();
//   });
//   Subscription s = db.watch({u"app_kv"_s}, [](SqlConnection& c) { return readAll(c); })
//                        .listen([](const QList<AppKvEntry>& rows) { … });
//
// A closure that owns something (captures a QString, a container, a shared_ptr) must be passed as an lvalue:
// g++ 12 destroys a temporary closure with such captures twice when it is written inside a co_await
// expression, so run() refuses one at compile time. Name it first; it is copied into the job:
//
//   auto read = [keys](SqlConnection& c) { return readKeys(c, keys); };
//   auto values = co_await db.run(read);
//
// watch() declares the tables a query reads (its query follows the same rule); the stream emits the query's
// value when listened to and again after each committed write to one of those tables (once per transaction,
// merged per event-loop turn; never for other tables or rolled-back work). Each watch stream takes one
// listener.
//
// UI thread only (the closures themselves run on the worker). close() ends every watch, then closes the
// connection; later statements fail with StateError. Destroying the object stops the worker after the
// statement it is running; on a later turn, a statement that ran but was not yet answered here gets its
// answer and one that never ran fails with StateError, so no coroutine waits forever on a database that is
// gone.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/shared_future.h"
#include "foundation/reactive/stream.h"
#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_job.h"

#include "foundation/async/task.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {

class Clock;

class SqlWorker;

// Test hooks: a slow or failing open.
struct DatabaseFaults {
  Duration openDelay{0};           // the open first waits this long on the options' clock
  std::exception_ptr openFailure;  // then fails with this error instead of opening
};

struct DatabaseOptions {
  // The file to open; asked once, at the first statement. Its failure fails the open.
  std::function<QCoro::Task<QString>()> locateFile;
  // Runs on the worker right after SQLite opened the file, before any statement (schema set-up).
  std::function<void(SqlConnection&)> onOpen;
  Clock* clock = nullptr;  // only needed with faults.openDelay
  DatabaseFaults faults;
  // Opens only an existing file and never writes to it (reading what a damaged file still holds).
  bool readOnly = false;
};

class Database {
 public:
  explicit Database(DatabaseOptions options);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  template <typename F>
  auto run(F&& f) -> QCoro::Task<std::invoke_result_t<std::decay_t<F>&, SqlConnection&>>;

  template <typename F>
  auto watch(QStringList tables, F&& query) -> Stream<std::invoke_result_t<std::decay_t<F>&, SqlConnection&>>;

  // Starts the open now rather than at the first statement, which then waits for it; its failure is that of
  // the first statement. Does nothing once an open has started.
  void beginOpen() { opened(); }
  // After a failed open, the next statement opens the file again instead of failing with that error, and
  // every watch that the failed open ended runs again (opening the file at once). Does nothing while an open
  // is under way, once one has succeeded, or after close().
  void retryFailedOpen();

  QCoro::Task<> close();
  bool isClosed() const { return closed_; }

  // Whether nothing is under way: no open, statement or watch re-run issued and unfinished. Tests wait for
  // this (with the UI queues drained) to know that what the code under test started on the worker is done.
  bool isIdle() const { return inFlight_ == 0 && !flushScheduled_ && (!open_ || open_->isReady()); }

 private:
  class WatchBase;
  template <typename R>
  class Watch;

  template <typename R, typename Job>
  QCoro::Task<R> runJob(std::shared_ptr<Job> job);
  SharedFuture<> opened();
  QCoro::Task<> openConnection();
  void submit(std::shared_ptr<SqlJob> job);
  void jobDone(const std::shared_ptr<SqlJob>& job, const QSet<QString>& tables, const QStringList& lines);
  void flushNotifications();
  void startWatch(std::shared_ptr<WatchBase> watch);
  void stopWatch(const std::shared_ptr<WatchBase>& watch);
  QCoro::Task<> runWatch(std::shared_ptr<WatchBase> watch);
  [[noreturn]] static void throwClosed();

  DatabaseOptions options_;
  QObject uiContext_;
  std::unique_ptr<SqlWorker> worker_;
  std::optional<SharedFuture<>> open_;
  bool openPosted_ = false;  // the open's job is on the worker (later jobs may queue behind it)
  bool closed_ = false;
  QSet<QString> pendingTables_;
  bool flushScheduled_ = false;
  int inFlight_ = 0;  // jobs posted to the worker whose completion has not run yet
  // Jobs posted to the worker that have not come back to this thread: the destructor fails them.
  std::vector<std::shared_ptr<SqlJob>> unanswered_;
  QList<std::shared_ptr<WatchBase>> watches_;
  Lifetime lifetime_;
};

// ---- implementation ----

class Database::WatchBase {
 public:
  virtual ~WatchBase() = default;
  virtual std::shared_ptr<SqlJob> makeJob() = 0;
  // Hands the finished job's value or error to the listener.
  virtual void deliver(SqlJob& job) = 0;
  virtual void fail(std::exception_ptr error) = 0;
  virtual void close() = 0;

  QSet<QString> tables;
  bool active = false;
  bool running = false;
  bool dirty = false;
  bool failedOpen = false;  // its last run found no connection: a retried open runs it again
};

template <typename R>
class Database::Watch final : public Database::WatchBase {
 public:
  using Query = std::function<R(SqlConnection&)>;
  Watch(QSet<QString> readTables, Query query, std::weak_ptr<detail::StreamCore<R>> core)
      : query_(std::move(query)), sink_(std::move(core)) {
    tables = std::move(readTables);
  }

  std::shared_ptr<SqlJob> makeJob() override { return std::make_shared<detail::CallJob<R, Query>>(query_); }
  void deliver(SqlJob& job) override {
    auto& call = static_cast<detail::CallJob<R, Query>&>(job);
    if (call.failed()) {
      sink_.addError(call.error());
    } else {
      sink_.add(call.take());
    }
  }
  void fail(std::exception_ptr error) override { sink_.addError(std::move(error)); }
  void close() override { sink_.close(); }

 private:
  Query query_;  // only ever used by one job at a time
  detail::StreamSink<R> sink_;
};

template <typename F>
auto Database::run(F&& f) -> QCoro::Task<std::invoke_result_t<std::decay_t<F>&, SqlConnection&>> {
  static_assert(
      std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
      "Database::run: a closure that owns captures must be an lvalue (g++ 12 destroys such a temporary "
      "twice inside co_await); name the lambda first and pass the name");
  using R = std::invoke_result_t<std::decay_t<F>&, SqlConnection&>;
  // The closure moves to the heap job before any coroutine starts: nothing of it lives in a coroutine frame.
  return runJob<R>(std::make_shared<detail::CallJob<R, std::decay_t<F>>>(std::forward<F>(f)));
}

template <typename R, typename Job>
QCoro::Task<R> Database::runJob(std::shared_ptr<Job> job) {
  if (closed_) throwClosed();
  auto alive = lifetime_.token();
  SharedFuture<> open = opened();  // starts the open if none has started
  if (openPosted_ && !open.isReady()) {
    // The open is on the worker already: the job follows it there now rather than once the open's answer has
    // come back to this thread. A failed open's error still comes first (the job then found no connection).
    submit(job);
    co_await open;
    // The job is on the worker: even when the database went meanwhile, its own answer follows.
  } else {
    co_await open;
    if (!alive || closed_) throwClosed();
    submit(job);
  }
  co_await detail::JobAwaiter(std::shared_ptr<SqlJob>(job));
  co_return job->take();
}

template <typename F>
auto Database::watch(QStringList tables, F&& query)
    -> Stream<std::invoke_result_t<std::decay_t<F>&, SqlConnection&>> {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
                "Database::watch: a query that owns captures must be an lvalue (see run)");
  using R = std::invoke_result_t<std::decay_t<F>&, SqlConnection&>;
  QSet<QString> names;
  for (const QString& table : tables) names.insert(table.toLower());
  auto shared = std::make_shared<std::decay_t<F>>(std::forward<F>(query));
  auto core = std::make_shared<detail::StreamCore<R>>(StreamOptions{false, false});
  auto watch = std::make_shared<Watch<R>>(
      std::move(names), [shared](SqlConnection& c) -> R { return (*shared)(c); }, core);
  // The stream owns the watch (through these callbacks); the watch reaches the stream weakly.
  core->onListen = [this, alive = lifetime_.token(), watch] {
    if (alive) startWatch(watch);
  };
  core->onCancel = [this, alive = lifetime_.token(), watch] {
    if (alive) stopWatch(watch);
  };
  return Stream<R>(core);
}

}  // namespace halvoren::foundation
