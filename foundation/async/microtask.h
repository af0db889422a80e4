// Microtasks: work posted to run on a later turn of the UI thread's event loop, in posting order.
//
// Completers, shared futures, the async mutex and streams resume their waiters and listeners through this
// queue, so a waiter never runs inside the code that completed it. The queue drains on the next event-loop
// turn; FakeClock and the test helpers drain it explicitly. The queue itself is a MicrotaskQueue that the
// program's main owns (microtask_queue.h); these functions use the one alive now.
//
//   postMicrotask([] { … });          // runs after the current call stack unwinds
//   co_await nextTurn();               // resume on a later turn
//
// UI thread only.
#pragma once

#include <coroutine>
#include <functional>

namespace halvoren::foundation {

void postMicrotask(std::function<void()> task);

// Runs queued microtasks (and those they post) until the queue is empty. Returns whether any ran.
// Does nothing when called from inside a microtask: the running drain picks up new work.
bool drainMicrotasks();

bool hasPendingMicrotasks();

// Awaitable that suspends the coroutine and resumes it from the microtask queue.
struct NextTurn {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    postMicrotask([h] { h.resume(); });
  }
  void await_resume() const noexcept {}
};
inline NextTurn nextTurn() { return {}; }

}  // namespace halvoren::foundation
