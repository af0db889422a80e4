// Debouncer and Throttler: calm down bursts of calls.
//
// Debouncer runs only the last call of a burst, `wait` after the burst ends (search typing, realtime nudges).
// Throttler runs a call at once when the last run is at least `interval` ago; calls inside the interval are
// merged into one trailing run at its end (the server unread refresh, at most every 3 s).
//
//   Debouncer nudge(clock, 400ms);
//   nudge.call([this] { syncNow(); });
//
// UI thread only. Destroying either cancels what is pending; the clock must outlive them.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <functional>

namespace halvoren::foundation {

class Clock;

class Debouncer {
 public:
  Debouncer(Clock& clock, Duration wait) : clock_(clock), wait_(wait) {}

  void call(std::function<void()> action);
  void cancel();
  // Runs the pending action now, if there is one.
  void flush();
  bool isPending() const { return static_cast<bool>(pending_); }

 private:
  Clock& clock_;
  Duration wait_;
  std::function<void()> pending_;
  Timer timer_;
};

class Throttler {
 public:
  Throttler(Clock& clock, Duration interval) : clock_(clock), interval_(interval) {}

  void call(std::function<void()> action);
  void cancel();
  bool isPending() const { return static_cast<bool>(pending_); }

 private:
  void run(std::function<void()> action);

  Clock& clock_;
  Duration interval_;
  std::optional<Duration> lastRun_;
  std::function<void()> pending_;
  Timer timer_;
};

}  // namespace halvoren::foundation
