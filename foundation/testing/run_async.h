// Test helpers that run a coroutine to completion and return its value (or rethrow its error).
//
//   int n = runAsync([&]() -> QCoro::Task<int> { co_return co_await service.count(); });
//   runAsync(clock, [&]() -> QCoro::Task<> { co_await loop.runOnce(); });   // virtual time
//
// runAsync keeps the callable alive until its coroutine finishes, so a capturing lambda coroutine is safe
// here. Without a clock it spins the real event loop (for real sockets on 127.0.0.1) and fails the test
// after `limit` of real time. With a FakeClock it drains microtasks and jumps from timer to timer; when the
// coroutine waits on nothing that can ever fire, the test fails instead of hanging.
#pragma once

#include "foundation/async/shared_future.h"
#include "foundation/async/spawn.h"

#include "foundation/async/task.h"

#include <chrono>

namespace halvoren::foundation {
class FakeClock;
}

namespace halvoren::foundation::testing {

// Spins the real event loop until `ready()` or `limit` passes; returns whether ready.
bool spinUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit);
// Drains microtasks and jumps the fake clock from timer to timer until `ready()`; returns whether ready.
bool driveUntil(FakeClock& clock, const std::function<bool()>& ready);
// Delivers what is already queued — window-system events, posted events and queued calls, microtasks — and
// what that queues in turn, until a pass runs nothing more: what a shown, resized or tapped widget has set in
// motion. It waits for nothing: a worker's or a timer's work is awaited with runAsync, spinUntil or the
// fake clock.
void settleUi();
// Reports a coroutine that did not finish and throws to end the test.
[[noreturn]] void failUnfinished(const char* how);

template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  SharedFuture<T> future(std::move(task));
  if (!spinUntil([&] { return future.isReady(); }, limit)) failUnfinished("within the real-time limit");
  return future.result();
}

template <typename T>
T runTask(FakeClock& clock, QCoro::Task<T> task) {
  SharedFuture<T> future(std::move(task));
  if (!driveUntil(clock, [&] { return future.isReady(); })) failUnfinished("with no timer left to fire");
  return future.result();
}

template <TaskFactory F>
auto runAsync(F fn, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  F owned = std::move(fn);  // lives until the coroutine is done
  return runTask(std::invoke(owned), limit);
}

template <TaskFactory F>
auto runAsync(FakeClock& clock, F fn) {
  F owned = std::move(fn);
  return runTask(clock, std::invoke(owned));
}

}  // namespace halvoren::foundation::testing
