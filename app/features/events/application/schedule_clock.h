// ScheduleClock: the time the schedule views show, as a state that moves once a minute: at every local
// minute boundary and whenever the app comes back to the foreground. Lists partitioned by date, the "now"
// marks of sessions and the now line follow it without user action.
//
//   scope_.watch(scheduleClockProvider, [this](const foundation::DateTime& now) { setNow(now); });
//   ScheduleClock frozen(clock, [] { return fixedNow; }, /*ticking=*/false);   // never moves by itself
//
// Started at 10:15:42 it reads 10:15:42, then ticks at 10:16:00, 10:17:00, …; each tick re-arms exactly one
// timer (replacing a pending one). Timers run on `timers` (the client's clock, a FakeClock in tests); the
// default `now` is that clock's time in local time. Disposing cancels the pending timer.
// scheduleClockProvider lives while something watches it. UI thread only.
#pragma once

#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <functional>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ScheduleClock : public foundation::StateNotifier<foundation::DateTime> {
 public:
  using Now = std::function<foundation::DateTime()>;

  explicit ScheduleClock(std::shared_ptr<foundation::Clock> timers, Now now = {}, bool ticking = true);

  bool ticking() const { return ticking_; }
  // Sets the state to now() and, when ticking, arms the timer to the next local minute boundary.
  void tick();

 protected:
  void onDispose() override;

 private:
  void arm();

  std::shared_ptr<foundation::Clock> timers_;
  Now now_;
  bool ticking_;
  foundation::Timer next_;
};

// Ticking with the client's clock; also ticks when the app is resumed.
extern const foundation::NotifierProvider<ScheduleClock> scheduleClockProvider;

}  // namespace halvoren
