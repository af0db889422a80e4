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
    QSet<QString> tables = connection_.takeCommittedTables();
    QStringList lines = connection_.takeDebugLines();
    // The job (and the closure in it) is released on the UI thread, where its captures were made.
    QMetaObject::invokeMethod(
        uiContext_, [done = done_, job = std::move(job), tables, lines] { done(job, tables, lines); },
        Qt::QueuedConnection);
  }
  connection_.close();
}

}  // namespace halvoren::foundation
