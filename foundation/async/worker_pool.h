// WorkerPool: runs CPU-heavy pure work (parsing a large reply, decoding models) on a few worker threads and
// hands each result back to the thread that created the pool by a queued call, so that the UI thread never
// stalls on it.
//
//   auto pool = std::make_shared<WorkerPool>(2);
//   // resumes on the UI thread:
//   Json value = co_await pool->run<Json>([bytes] { return parseJson(bytes); });
//   // the result is dropped if the widget died first:
//   pool->post<int>(widget, [] { return count(); }, [](WorkerResult<int> r) { … });
//
// The work must touch no state of the UI thread: it gets its inputs by value and returns its output by value
// (Qt's implicitly shared types are safe to pass this way; no QObject may cross). An exception thrown by the
// work reaches the caller unchanged, as it would have on the UI thread.
//
// Create, post and run on one thread (the UI thread), which must run an event loop. Destroying the pool
// waits for the work already running and drops the results not yet delivered.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/task.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {

// What a piece of work produced: its value, or the exception it threw.
template <typename T>
struct WorkerResult {
  std::optional<T> value;
  std::exception_ptr error;

  T take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

class WorkerPool {
 public:
  explicit WorkerPool(int maxThreads);
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // Runs `work` on a worker; `done` is called later on the pool's thread, unless `context` has been
  // destroyed by then.
  template <typename T>
  void post(QObject* context, std::function<T()> work, std::function<void(WorkerResult<T>)> done) {
    QPointer<QObject> guard(context);
    QObject* receiver = &receiver_;
    pool_.start([receiver, guard, work = std::move(work), done = std::move(done)]() mutable {
      auto result = std::make_shared<WorkerResult<T>>();
      try {
        result->value.emplace(work());
      } catch (...) {
        result->error = std::current_exception();
      }
      // The receiver outlives every running job (the destructor waits for them); the caller's context is
      // checked only once back on its own thread.
      QMetaObject::invokeMethod(
          receiver,
          [guard, done = std::move(done), result] {
            if (guard) done(std::move(*result));
          },
          Qt::QueuedConnection);
    });
  }

  // `work` on a worker, awaited (name the function before awaiting: g++ 12 destroys a temporary made in a
  // co_await expression twice); resumes on the pool's thread with its value (moved, never copied) or its
  // exception.
  template <typename T>
  QCoro::Task<T> run(std::function<T()> work) {
    Completer<std::shared_ptr<WorkerResult<T>>> completer;
    post<T>(&receiver_, std::move(work), [completer](WorkerResult<T> result) mutable {
      completer.complete(std::make_shared<WorkerResult<T>>(std::move(result)));
    });
    const SharedFuture<std::shared_ptr<WorkerResult<T>>> future = completer.future();
    const std::shared_ptr<WorkerResult<T>> result = co_await future;
    co_return result->take();
  }

  // Blocks until the work already started has finished (its results are still delivered by queued calls).
  void waitForDone() { pool_.waitForDone(); }

 private:
  QObject receiver_;  // lives on the pool's thread; declared first so that it outlives pool_
  QThreadPool pool_;
};

}  // namespace halvoren::foundation
