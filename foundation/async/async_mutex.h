// AsyncMutex: a lock for coroutines, so that a step (token refresh, workspace claim) runs once at a time.
//
// Waiters are served first come, first served; unlocking hands the lock straight to the next waiter, which
// resumes on a later event-loop turn. It is not re-entrant: a holder that locks again waits forever. The lock
// is released when the guard goes out of scope, exceptions included.
//
//   auto guard = co_await mutex_.lock();
//   … only one coroutine at a time here …
//
//   co_return co_await mutex_.withLock([this] { return refreshOnce(); });
//
// UI thread only. The mutex must outlive its waiters.
#pragma once

#include "foundation/async/spawn.h"

#include "foundation/async/task.h"

#include <coroutine>
#include <deque>

namespace halvoren::foundation {

class AsyncMutex {
 public:
  AsyncMutex() = default;
  AsyncMutex(const AsyncMutex&) = delete;
  AsyncMutex& operator=(const AsyncMutex&) = delete;

  class Guard {
   public:
    Guard() = default;
    explicit Guard(AsyncMutex* mutex) : mutex_(mutex) {}
    Guard(Guard&& other) noexcept : mutex_(std::exchange(other.mutex_, nullptr)) {}
    Guard& operator=(Guard&& other) noexcept {
      if (this != &other) {
        release();
        mutex_ = std::exchange(other.mutex_, nullptr);
      }
      return *this;
    }
    ~Guard() { release(); }
    void release() {
      if (mutex_) std::exchange(mutex_, nullptr)->unlock();
    }

   private:
    AsyncMutex* mutex_ = nullptr;
  };

  class LockAwaiter {
   public:
    explicit LockAwaiter(AsyncMutex& mutex) : mutex_(mutex) {}
    bool await_ready() noexcept { return mutex_.tryLock(); }
    void await_suspend(std::coroutine_handle<> h) { mutex_.waiters_.push_back(h); }
    Guard await_resume() noexcept { return Guard(&mutex_); }

   private:
    AsyncMutex& mutex_;
  };

  // co_await lock() gives a Guard that holds the lock.
  LockAwaiter lock() { return LockAwaiter(*this); }
  bool tryLock();
  // Releases the lock, handing it to the longest waiter if there is one.
  void unlock();
  bool isLocked() const { return locked_; }
  int waiterCount() const { return static_cast<int>(waiters_.size()); }

  // Runs `f()` (a callable returning a task) under the lock.
  template <TaskFactory F>
  std::invoke_result_t<F&> withLock(F f) {
    auto guard = co_await lock();
    co_return co_await std::invoke(f);
  }

 private:
  bool locked_ = false;
  std::deque<std::coroutine_handle<>> waiters_;
};

}  // namespace halvoren::foundation
