// TaskClock: the present local time for everything in the tasks logic that changes with the time alone
// (overdue marks, due buckets, the calendar, staleness): the current local time when first listened to, then
// again every 60 s while anyone listens. Consumers reach it through taskClockProvider.
//
//   auto now = TaskClock::nowFrom(ref.watch(taskClockProvider), *ref.read(foundation::clockProvider));
//
// The periodic timer starts with the first listener and stops with the last one or stop(). UI thread only;
// the Clock must outlive the ticks (the provider keeps it).
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/stream.h"
#include "foundation/time/date_time.h"

#include <chrono>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class TaskClock : public std::enable_shared_from_this<TaskClock> {
 public:
  static constexpr foundation::Duration tickPeriod = std::chrono::seconds(60);

  static std::shared_ptr<TaskClock> create(std::shared_ptr<foundation::Clock> clock);

  foundation::Stream<foundation::DateTime> ticks() const { return ticks_.stream(); }
  void stop();

  // The clock's latest tick, or the current local time while it has produced none.
  static foundation::DateTime nowFrom(const foundation::AsyncValue<foundation::DateTime>& latest,
                                      const foundation::Clock& clock);

 private:
  explicit TaskClock(std::shared_ptr<foundation::Clock> clock) : clock_(std::move(clock)) {}
  void start();
  void tick();

  std::shared_ptr<foundation::Clock> clock_;
  foundation::StreamController<foundation::DateTime> ticks_;
  foundation::Timer timer_;
};

}  // namespace halvoren
