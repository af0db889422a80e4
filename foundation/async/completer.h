// Completer<T>: a SharedFuture settled by hand.
//
// Use it to bridge a callback or signal into something awaitable, or to hand a result from one coroutine
// to others.
//
//   Completer<QString> done;
//   connect(dialog, &Dialog::accepted, [done](QString text) mutable { done.complete(text); });
//   QString text = co_await done.future();
//
// UI thread only. Copies share one state. Settling twice throws StateError; use tryComplete where a race
// between two sources is expected.
#pragma once

#include "foundation/async/error.h"
#include "foundation/async/shared_future.h"

namespace halvoren::foundation {

template <typename T = void>
class Completer {
 public:
  Completer() : state_(std::make_shared<detail::FutureState<T>>()) {}

  void complete(detail::StoredValue<T> value = {}) {
    if (!state_->setValue(std::move(value))) throw StateError(QStringLiteral("Completer completed twice"));
  }
  void completeError(std::exception_ptr error) {
    if (!state_->setError(std::move(error))) throw StateError(QStringLiteral("Completer completed twice"));
  }
  bool tryComplete(detail::StoredValue<T> value = {}) { return state_->setValue(std::move(value)); }
  bool tryCompleteError(std::exception_ptr error) { return state_->setError(std::move(error)); }

  bool isCompleted() const { return state_->isDone(); }
  SharedFuture<T> future() const { return SharedFuture<T>(state_); }

 private:
  std::shared_ptr<detail::FutureState<T>> state_;
};

}  // namespace halvoren::foundation
