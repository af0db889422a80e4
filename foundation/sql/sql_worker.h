// SqlWorker: the database's one worker thread. It owns the SQLite connection and runs jobs one at a time,
// in the order they were posted; after each job it hands the job back to the UI thread together with the
// tables the job committed writes to and the diagnostic lines it printed. The worker keeps no reference to a
// finished job: it leaves it in a queue that the UI thread empties, so a job (and whatever its closure holds,
// the database itself among it) is always released on the UI thread.
//
//   SqlWorker worker(&uiContext, [](std::shared_ptr<SqlJob> job, QSet<QString> tables, QStringList lines) { …
//   }); worker.post(job);          // starts the thread on first use
//
// Owned by a Database; post and stop from the UI thread. stop() waits for the running job to finish and
// drops jobs still queued; destroying the worker stops it.
#pragma once

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_job.h"

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <deque>
#include <functional>
#include <memory>

namespace halvoren::foundation {

class SqlWorker final : public QThread {
 public:
  using Done = std::function<void(const std::shared_ptr<SqlJob>& job, const QSet<QString>& committedTables,
                                  const QStringList& debugLines)>;

  SqlWorker(QObject* uiContext, Done done);
  ~SqlWorker() override;

  void post(std::shared_ptr<SqlJob> job);
  void stop();

 protected:
  void run() override;

 private:
  struct Finished {
    std::shared_ptr<SqlJob> job;
    QSet<QString> tables;
    QStringList lines;
  };
  // On the UI thread: hands every finished job to `done_`, in the order they finished.
  void deliverFinished();

  QObject* uiContext_;
  Done done_;
  QMutex mutex_;
  QWaitCondition wake_;
  std::deque<std::shared_ptr<SqlJob>> queue_;
  std::deque<Finished> finished_;  // guarded by mutex_
  bool stopping_ = false;
  SqlConnection connection_;  // touched only by run()
};

}  // namespace halvoren::foundation
