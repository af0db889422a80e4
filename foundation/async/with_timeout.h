// withTimeout: wait for a task at most `timeout`.
//
// When the deadline passes first, the wait ends (with TimeoutError, or with the fallback's value) while the
// work goes on; its late value or error is dropped without a report. The work itself is never cancelled.
//
//   auto tokens = co_await withTimeout(clock, store->read(), 20s, [] { return std::optional<AuthTokens>();
//   }); co_await withTimeout(clock, db->open(), 5s);        // throws TimeoutError after 5 s
//
// UI thread only. The clock must outlive the wait.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/async/future_state.h"
#include "foundation/async/spawn.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::foundation {

namespace detail {
template <typename T>
struct TimeoutState : FutureState<T> {
  bool timedOut = false;
};

template <typename T>
QCoro::Task<> settleFrom(QCoro::Task<T> task, std::shared_ptr<TimeoutState<T>> state) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      state->setValue({});
    } else {
      state->setValue(co_await std::move(task));
    }
  } catch (...) {
    state->setError(std::current_exception());  // ignored when the deadline already passed
  }
}

// Waits for `task` or the deadline; returns the state with `timedOut` telling which came first.
template <typename T>
QCoro::Task<std::shared_ptr<TimeoutState<T>>> raceDeadline(Clock& clock, QCoro::Task<T> task,
                                                           Duration timeout) {
  auto state = std::make_shared<TimeoutState<T>>();
  spawn(settleFrom(std::move(task), state), QStringLiteral("[withTimeout]"));
  Timer deadline;
  if (!state->isDone()) {
    deadline = clock.singleShot(timeout, [weak = std::weak_ptr<TimeoutState<T>>(state)] {
      if (auto s = weak.lock(); s && !s->isDone()) {
        s->timedOut = true;
        s->setError(std::make_exception_ptr(TimeoutError(QStringLiteral("Timed out"))));
      }
    });
  }
  co_await SettledAwaiter<T>(state);
  co_return state;
}
}  // namespace detail

// Throws TimeoutError when `timeout` passes before `task` finishes.
template <typename T>
QCoro::Task<T> withTimeout(Clock& clock, QCoro::Task<T> task, Duration timeout) {
  auto state = co_await detail::raceDeadline(clock, std::move(task), timeout);
  co_return state->get();
}

// Returns `onTimeout()` when `timeout` passes before `task` finishes; the task's own errors still propagate.
template <typename T, typename F>
requires std::invocable<F&> QCoro::Task<T> withTimeout(Clock& clock, QCoro::Task<T> task, Duration timeout,
                                                       F onTimeout) {
  auto state = co_await detail::raceDeadline(clock, std::move(task), timeout);
  if (state->timedOut) {
    if constexpr (std::is_void_v<T>) {
      onTimeout();
      co_return;
    } else {
      co_return onTimeout();
    }
  }
  co_return state->get();
}

}  // namespace halvoren::foundation
