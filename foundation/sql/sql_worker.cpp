#include "foundation/sql/sql_worker.h"

#include <QtCore/QMetaObject>

namespace halvoren::foundation {

SqlWorker::SqlWorker(QObject* uiContext, Done done) : uiContext_(uiContext), done_(std::move(done)) {
  setObjectName(QStringLiteral("halvoren-sql"));
}

SqlWorker::~SqlWorker() { stop(); }

void SqlWorker::post(std::shared_ptr<SqlJob> job) {
  {
    QMutexLocker lock(&mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(job));
  }
  wake_.wakeOne();
  if (!isRunning()) start();
}

void SqlWorker::stop() {
  {
    QMutexLocker lock(&mutex_);
    stopping_ = true;
  }
  wake_.wakeOne();
  wait();
}

void SqlWorker::run() {
  for (;;) {
    std::shared_ptr<SqlJob> job;
    {
      QMutexLocker lock(&mutex_);
      while (queue_.empty() && !stopping_) wake_.wait(&mutex_);
      if (stopping_) break;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->execute(connection_);
    Finished finished{std::move(job), connection_.takeCommittedTables(), connection_.takeDebugLines()};
    {
      QMutexLocker lock(&mutex_);
      finished_.push_back(std::move(finished));
    }
    // The queued call carries no job: had it carried one, the worker's own reference to the call could be the
    // last to go, releasing the job (and the database its closure may hold) on this thread.
    QMetaObject::invokeMethod(
        uiContext_, [this] { deliverFinished(); }, Qt::QueuedConnection);
  }
  connection_.close();
}

void SqlWorker::deliverFinished() {
  for (;;) {
    Finished next;
    {
      QMutexLocker lock(&mutex_);
      if (finished_.empty()) return;
      next = std::move(finished_.front());
      finished_.pop_front();
    }
    done_(next.job, next.tables, next.lines);
  }
}

}  // namespace halvoren::foundation
