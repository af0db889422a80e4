// Clock: the one source of "now", delays and timers, injected so that tests run in virtual time.
//
// Production code uses SystemClock (QTimer underneath); tests use FakeClock and advance() it.
// Timers are handles: destroying or cancelling the handle stops the timer.
//
//   Timer t = clock.singleShot(20s, [this] { onStall(); });
//   co_await clock.delay(2s);
//   auto now = clock.now();                      // a UTC DateTime
//   clock.sleep(50ms);                           // blocks: only for work that runs before the event loop
//
// UI thread only. Callbacks run on the UI thread; a timer must not outlive the objects its callback uses
// (keep the handle in the owner). SystemClock's now(), elapsed() and sleep() may be called on any thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/time/date_time.h"

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace halvoren::foundation {

class Clock {
 public:
  virtual ~Clock() = default;

  // The current instant, in UTC.
  virtual DateTime now() const = 0;
  // Monotonic time since an arbitrary origin; use it to measure intervals.
  virtual Duration elapsed() const = 0;

  // Calls `callback` once after `delay` (zero or negative: on a later turn).
  [[nodiscard]] virtual Timer singleShot(Duration delay, std::function<void()> callback) = 0;
  // Calls `callback` every `period` until the timer is cancelled.
  [[nodiscard]] virtual Timer periodic(Duration period, std::function<void()> callback) = 0;

  qint64 nowMs() const { return now().millisecondsSinceEpoch(); }

  // Blocks the calling thread for `d`, for the few waits that run before there is an event loop to wait in
  // (a start-up's probe of another running client). A FakeClock advances instead.
  virtual void sleep(Duration d);

  // Awaitable pause: `co_await clock.delay(2s);`. The clock must outlive the wait.
  class DelayAwaiter {
   public:
    DelayAwaiter(Clock& clock, Duration d) : clock_(clock), delay_(d) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      timer_ = clock_.singleShot(delay_, [h] { h.resume(); });
    }
    void await_resume() noexcept { timer_ = Timer(); }

   private:
    Clock& clock_;
    Duration delay_;
    Timer timer_;
  };
  DelayAwaiter delay(Duration d) { return DelayAwaiter(*this, d); }
};

// Wall-clock time and QTimer-based timers.
class SystemClock final : public Clock {
 public:
  SystemClock();
  DateTime now() const override;
  Duration elapsed() const override;
  Timer singleShot(Duration delay, std::function<void()> callback) override;
  Timer periodic(Duration period, std::function<void()> callback) override;

 private:
  std::chrono::steady_clock::time_point origin_;
};

}  // namespace halvoren::foundation
