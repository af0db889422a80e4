#include "app/features/tasks/application/task_clock.h"

#include "foundation/async/clock.h"

namespace halvoren {

std::shared_ptr<TaskClock> TaskClock::create(std::shared_ptr<foundation::Clock> clock) {
  std::shared_ptr<TaskClock> taskClock(new TaskClock(std::move(clock)));
  // The controller's callbacks hold the clock weakly: the stream may outlive it.
  std::weak_ptr<TaskClock> weak = taskClock;
  taskClock->ticks_.setOnListen([weak] {
    if (auto self = weak.lock()) self->start();
  });
  taskClock->ticks_.setOnCancel([weak] {
    if (auto self = weak.lock()) self->stop();
  });
  return taskClock;
}

void TaskClock::start() {
  tick();
  timer_ = clock_->periodic(tickPeriod, [this] { tick(); });
}

void TaskClock::stop() { timer_.cancel(); }

void TaskClock::tick() { ticks_.add(clock_->now().toLocal()); }

foundation::DateTime TaskClock::nowFrom(const foundation::AsyncValue<foundation::DateTime>& latest,
                                        const foundation::Clock& clock) {
  if (const auto* value = latest.valueOrNull()) return *value;
  return clock.now().toLocal();
}

}  // namespace halvoren
