// SharedFuture<T>: the outcome of one piece of work, awaitable by any number of callers.
//
// QCoro::Task can be awaited once; a SharedFuture can be awaited by many and copied freely. Built from a
// task it starts it at once (eager) and settles with its value or error; every awaiter gets a copy of the
// value or the same error. This is how a first read runs once however many callers ask at the same time:
//
//   if (!loading_) loading_ = SharedFuture<Tokens>(readFromStorage());
//   co_return co_await *loading_;
//
// UI thread only. Awaiters resume on a later turn of the event loop. T must be copyable (or void).
#pragma once

#include "foundation/async/future_state.h"
#include "foundation/async/spawn.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::foundation {

template <typename T>
class Completer;

template <typename T = void>
class SharedFuture {
 public:
  // Starts `task` now and settles with its outcome.
  explicit SharedFuture(QCoro::Task<T> task) : state_(std::make_shared<detail::FutureState<T>>()) {
    // run() settles the state with every outcome; it never throws to the spawn around it.
    spawn(run(std::move(task), state_), QStringLiteral("[SharedFuture]"));
  }

  static SharedFuture value(detail::StoredValue<T> v) requires(!std::is_void_v<T>) {
    SharedFuture f;
    f.state_->setValue(std::move(v));
    return f;
  }
  static SharedFuture error(std::exception_ptr e) {
    SharedFuture f;
    f.state_->setError(std::move(e));
    return f;
  }

  bool isReady() const { return state_->isDone(); }
  bool hasError() const { return state_->hasError(); }
  // The settled outcome, synchronously: the value, or the error rethrown. Only when isReady().
  T result() const { return state_->get(); }

  auto operator co_await() const { return detail::ValueAwaiter<T>(state_); }

  // A task that completes with this future's outcome (for APIs that take a QCoro::Task).
  QCoro::Task<T> toTask() const { return awaitState(state_); }

 private:
  friend class Completer<T>;
  SharedFuture() : state_(std::make_shared<detail::FutureState<T>>()) {}
  explicit SharedFuture(std::shared_ptr<detail::FutureState<T>> state) : state_(std::move(state)) {}

  static QCoro::Task<T> awaitState(std::shared_ptr<detail::FutureState<T>> state) {
    co_return co_await detail::ValueAwaiter<T>(state);
  }

  static QCoro::Task<> run(QCoro::Task<T> task, std::shared_ptr<detail::FutureState<T>> state) {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        state->setValue({});
      } else {
        state->setValue(co_await std::move(task));
      }
    } catch (...) {
      state->setError(std::current_exception());
    }
  }

  std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace halvoren::foundation
