// Internal: the settled-once state behind SharedFuture, Completer and withTimeout.
// Waiters are resumed through the microtask queue, never inside the code that settles the state.
#pragma once

#include "foundation/async/microtask.h"

#include <cassert>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace halvoren::foundation::detail {

template <typename T>
using StoredValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
class FutureState {
 public:
  bool isDone() const { return done_; }
  bool hasError() const { return static_cast<bool>(error_); }

  // The first settle wins; later ones are ignored and return false.
  bool setValue(StoredValue<T> value) {
    if (done_) return false;
    value_.emplace(std::move(value));
    settle();
    return true;
  }
  bool setError(std::exception_ptr error) {
    if (done_) return false;
    error_ = std::move(error);
    settle();
    return true;
  }

  // The value (a copy), or the error rethrown. Only once done.
  T get() const {
    assert(done_);
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<T>) return *value_;
  }
  std::exception_ptr error() const { return error_; }

  void addWaiter(std::coroutine_handle<> h) { waiters_.push_back(h); }

 private:
  void settle() {
    done_ = true;
    auto waiters = std::move(waiters_);
    waiters_.clear();
    for (auto h : waiters) postMicrotask([h] { h.resume(); });
  }

  bool done_ = false;
  std::optional<StoredValue<T>> value_;
  std::exception_ptr error_;
  std::vector<std::coroutine_handle<>> waiters_;
};

// Awaiters below have constructors on purpose: g++ 12 destroys a brace-initialised aggregate temporary in a
// co_await expression twice (`co_await Awaiter{ptr}` drops a shared_ptr reference too many). Never co_await
// an aggregate with non-trivial members; give it a constructor and build it with parentheses.

// co_await on a state: resumes once it is settled; yields nothing (the caller reads the state).
template <typename T>
struct SettledAwaiter {
  explicit SettledAwaiter(std::shared_ptr<FutureState<T>> s) : state(std::move(s)) {}
  std::shared_ptr<FutureState<T>> state;
  bool await_ready() const noexcept { return state->isDone(); }
  void await_suspend(std::coroutine_handle<> h) { state->addWaiter(h); }
  void await_resume() const noexcept {}
};

// co_await on a state: yields the value or throws the error.
template <typename T>
struct ValueAwaiter {
  explicit ValueAwaiter(std::shared_ptr<FutureState<T>> s) : state(std::move(s)) {}
  std::shared_ptr<FutureState<T>> state;
  bool await_ready() const noexcept { return state->isDone(); }
  void await_suspend(std::coroutine_handle<> h) { state->addWaiter(h); }
  T await_resume() const { return state->get(); }
};

}  // namespace halvoren::foundation::detail
