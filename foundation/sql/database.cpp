#include "foundation/sql/database.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/sql/sql_worker.h"

#include <variant>

namespace halvoren::foundation {

Database::Database(DatabaseOptions options) : options_(std::move(options)) {
  worker_ = std::make_unique<SqlWorker>(
      &uiContext_, [this](const std::shared_ptr<SqlJob>& job, const QSet<QString>& tables,
                          const QStringList& lines) { jobDone(job, tables, lines); });
}

Database::~Database() {
  lifetime_.end();
  worker_->stop();
  // The worker has ended. A job it ran whose answer never reached this thread (the queued call dies with
  // uiContext_) keeps its outcome; one it never ran fails. Their waiters resume on a later turn, not inside
  // this destructor.
  for (auto& job : std::exchange(unanswered_, {})) {
    job->abandon(std::make_exception_ptr(StateError(QStringLiteral("The database is closed"))));
    postMicrotask([job] { job->complete(); });
  }
}

void Database::throwClosed() { throw StateError(QStringLiteral("The database is closed")); }

SharedFuture<> Database::opened() {
  if (!open_) open_ = SharedFuture<>(openConnection());
  return *open_;
}

void Database::retryFailedOpen() {
  if (closed_ || !open_ || !open_->isReady() || !open_->hasError()) return;
  open_.reset();
  openPosted_ = false;
  // A list on screen whose first read met the failed open would otherwise wait for a write to its tables.
  const auto watches = watches_;
  for (const auto& watch : watches) {
    if (!watch->active || watch->running || !watch->failedOpen) continue;
    spawn(runWatch(watch), QStringLiteral("[sql]"));
  }
}

QCoro::Task<> Database::openConnection() {
  auto alive = lifetime_.token();
  if (options_.faults.openDelay > Duration(0)) {
    co_await options_.clock->delay(options_.faults.openDelay);
    if (!alive) throwClosed();
  }
  if (options_.faults.openFailure) std::rethrow_exception(options_.faults.openFailure);
  if (closed_) throwClosed();
  const QString path = co_await options_.locateFile();
  if (!alive || closed_) throwClosed();

  auto open = [path, onOpen = options_.onOpen, readOnly = options_.readOnly](SqlConnection& c) {
    try {
      c.open(path, readOnly ? SqlConnection::Access::readOnly : SqlConnection::Access::readWrite);
      if (onOpen) onOpen(c);
    } catch (...) {
      // Frees the file for recovery and leaves it as found: a damaged file keeps its write-ahead log.
      c.close(/*checkpoint=*/false);
      throw;
    }
  };
  auto job = std::make_shared<detail::CallJob<void, decltype(open)>>(std::move(open));
  openPosted_ = true;
  submit(job);
  co_await detail::JobAwaiter(std::shared_ptr<SqlJob>(job));
  job->take();
}

void Database::submit(std::shared_ptr<SqlJob> job) {
  ++inFlight_;
  unanswered_.push_back(job);
  worker_->post(std::move(job));
}

void Database::jobDone(const std::shared_ptr<SqlJob>& job, const QSet<QString>& tables,
                       const QStringList& lines) {
  // From here on the microtask below completes the job.
  std::erase(unanswered_, job);
  for (const QString& line : lines) debugPrint(line);
  if (!tables.isEmpty()) {
    pendingTables_.unite(tables);
    if (!flushScheduled_) {
      // Writes that finish within one turn of the event loop wake each watch once.
      flushScheduled_ = true;
      postMicrotask([this, alive = lifetime_.token()] {
        if (alive) flushNotifications();
      });
    }
  }
  // Resumed from the microtask queue rather than inside this event: the waiter may well drop the database.
  postMicrotask([this, alive = lifetime_.token(), job] {
    if (alive) --inFlight_;
    job->complete();
  });
}

void Database::flushNotifications() {
  flushScheduled_ = false;
  const QSet<QString> tables = std::exchange(pendingTables_, {});
  const auto watches = watches_;
  for (const auto& watch : watches) {
    if (!watch->active || !watch->tables.intersects(tables)) continue;
    if (watch->running) {
      watch->dirty = true;
    } else {
      spawn(runWatch(watch), QStringLiteral("[sql]"));
    }
  }
}

void Database::startWatch(std::shared_ptr<WatchBase> watch) {
  if (closed_) {
    watch->close();
    return;
  }
  watch->active = true;
  watches_.append(watch);
  spawn(runWatch(std::move(watch)), QStringLiteral("[sql]"));
}

void Database::stopWatch(const std::shared_ptr<WatchBase>& watch) {
  watch->active = false;
  watches_.removeOne(watch);
}

QCoro::Task<> Database::runWatch(std::shared_ptr<WatchBase> watch) {
  auto alive = lifetime_.token();
  watch->running = true;
  do {
    watch->dirty = false;
    std::exception_ptr failure;
    try {
      co_await opened();
    } catch (...) {
      failure = std::current_exception();
    }
    if (!alive) co_return;
    if (!watch->active || closed_) break;
    watch->failedOpen = static_cast<bool>(failure);
    if (failure) {
      watch->fail(failure);
      break;
    }
    auto job = watch->makeJob();
    submit(job);
    co_await detail::JobAwaiter(job);
    if (!alive) co_return;
    if (watch->active) watch->deliver(*job);
  } while (watch->dirty && watch->active);
  watch->running = false;
}

QCoro::Task<> Database::close() {
  if (closed_) co_return;
  closed_ = true;
  const auto watches = std::exchange(watches_, {});
  for (const auto& watch : watches) {
    watch->active = false;
    watch->close();
  }
  if (!worker_->isRunning()) co_return;
  auto alive = lifetime_.token();
  auto closeConnection = [](SqlConnection& c) { c.close(); };
  auto job = std::make_shared<detail::CallJob<void, decltype(closeConnection)>>(closeConnection);
  submit(job);
  co_await detail::JobAwaiter(std::shared_ptr<SqlJob>(job));
  if (!alive) co_return;
  worker_->stop();
}

}  // namespace halvoren::foundation
