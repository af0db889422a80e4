// Internal: a unit of work for the database worker and the awaiter that waits for it.
//
// A job runs once on the worker (execute) and is completed on the UI thread, which resumes the coroutine
// waiting for it. CallJob keeps the closure's value or exception for that coroutine: exceptions cross the
// thread boundary as std::exception_ptr and are rethrown where the caller awaits.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace halvoren::foundation {

class SqlConnection;

class SqlJob {
 public:
  virtual ~SqlJob() = default;
  // On the worker thread.
  virtual void execute(SqlConnection& connection) = 0;
  // On the UI thread, when execute will never run or its outcome was lost: the job ends with `error` unless
  // it has an outcome already.
  virtual void abandon(std::exception_ptr error) = 0;
  // On the UI thread, once execute has finished (or the job was abandoned).
  void complete() {
    done_ = true;
    if (auto waiter = std::exchange(waiter_, {})) waiter.resume();
  }
  bool isDone() const { return done_; }
  void setWaiter(std::coroutine_handle<> waiter) { waiter_ = waiter; }

 private:
  std::coroutine_handle<> waiter_;
  bool done_ = false;
};

namespace detail {

template <typename R>
using JobValue = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

template <typename R, typename F>
class CallJob final : public SqlJob {
 public:
  explicit CallJob(F f) : f_(std::move(f)) {}

  void execute(SqlConnection& connection) override {
    try {
      if constexpr (std::is_void_v<R>) {
        f_(connection);
        value_.emplace();
      } else {
        value_.emplace(f_(connection));
      }
    } catch (...) {
      error_ = std::current_exception();
    }
  }

  void abandon(std::exception_ptr error) override {
    if (!value_ && !error_) error_ = std::move(error);
  }

  bool failed() const { return static_cast<bool>(error_); }
  std::exception_ptr error() const { return error_; }
  // The closure's value, or its exception rethrown. Once only.
  R take() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<R>) return std::move(*value_);
  }

 private:
  F f_;
  std::optional<JobValue<R>> value_;
  std::exception_ptr error_;
};

// `co_await JobAwaiter(job)`: resumes when a posted job completes on the UI thread, at once when it already
// has (completion always comes from the UI thread's microtask queue, never inside the post). It has a
// constructor on purpose (g++ 12 destroys a braced aggregate awaiter twice).
class JobAwaiter {
 public:
  explicit JobAwaiter(std::shared_ptr<SqlJob> job) : job_(std::move(job)) {}
  bool await_ready() const noexcept { return job_->isDone(); }
  void await_suspend(std::coroutine_handle<> h) { job_->setWaiter(h); }
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<SqlJob> job_;
};

}  // namespace detail
}  // namespace halvoren::foundation
