// FakeClock: virtual time for tests.
//
// Nothing fires until the test advances the clock. advance(d) moves time forward, firing every due timer in
// time order (timers due at the same instant in creation order) and draining microtasks and posted events
// after each, so coroutines resumed by a timer run before the next one fires.
//
//   FakeClock clock;
//   loop.start();
//   clock.advance(30s);          // fires what was due in the next 30 seconds
//
// UI thread only. Timer handles may outlive the clock (they then do nothing).
#pragma once

#include "foundation/async/clock.h"

#include <map>
#include <memory>

namespace halvoren::foundation {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start = DateTime::utc(2026, 1, 1, 9));

  DateTime now() const override { return now_; }
  Duration elapsed() const override { return elapsed_; }
  Timer singleShot(Duration delay, std::function<void()> callback) override;
  Timer periodic(Duration period, std::function<void()> callback) override;
  // advance(d): a wait in virtual time.
  void sleep(Duration d) override { advance(d); }

  // Moves time forward by `d`, firing due timers in order.
  void advance(Duration d);
  // Jumps to the earliest pending timer and fires it (with every timer due at that instant).
  // Returns false when no timer is pending.
  bool advanceToNextTimer();
  // Runs queued microtasks and posted Qt events until both are quiet.
  void flushMicrotasks();

  int pendingTimerCount() const;
  // Time until the earliest pending timer, if any.
  std::optional<Duration> nextTimerIn() const;

 private:
  struct Entry;
  class State;
  void fireUntil(Duration target);

  DateTime now_;
  Duration elapsed_{0};
  quint64 nextSeq_ = 0;
  std::shared_ptr<std::map<std::pair<qint64, quint64>, std::shared_ptr<Entry>>> entries_;
};

}  // namespace halvoren::foundation
