#include "app/features/events/application/schedule_clock.h"

#include "app/core/platform/app_lifecycle.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <chrono>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ScheduleClock::Now localNowOf(const std::shared_ptr<foundation::Clock>& clock) {
  return [weak = std::weak_ptr<foundation::Clock>(clock)] {
    const std::shared_ptr<foundation::Clock> alive = weak.lock();
    return alive ? alive->now().toLocal() : foundation::DateTime();
  };
}

// Time left to the start of the next local minute. Zone offsets are whole minutes, so the local second and
// sub-second fields give it.
std::chrono::microseconds untilNextMinute(const foundation::DateTime& local) {
  const qint64 intoMinuteUs =
      qint64(local.second()) * 1'000'000 + qint64(local.millisecond()) * 1'000 + local.microsecond();
  return std::chrono::microseconds(60'000'000 - intoMinuteUs);
}

}  // namespace

ScheduleClock::ScheduleClock(std::shared_ptr<foundation::Clock> timers, Now now, bool ticking)
    : StateNotifier(foundation::DateTime()),
      timers_(std::move(timers)),
      now_(now ? std::move(now) : localNowOf(timers_)),
      ticking_(ticking) {
  setState(now_());
  arm();
}

void ScheduleClock::tick() {
  if (!mounted()) return;
  setState(now_());
  arm();
}

void ScheduleClock::arm() {
  if (!ticking_ || !timers_ || !mounted()) return;
  const std::chrono::microseconds wait = untilNextMinute(state().toLocal());
  // Rounded up so that the tick never lands a fraction of a millisecond before the boundary.
  const auto delay = std::chrono::ceil<foundation::Duration>(wait);
  next_ = timers_->singleShot(delay, [this] { tick(); });
}

void ScheduleClock::onDispose() { next_ = foundation::Timer(); }

const foundation::NotifierProvider<ScheduleClock> scheduleClockProvider =
    foundation::NotifierProvider<ScheduleClock>::autoDispose(
        u"scheduleClockProvider"_s, [](foundation::Ref& ref) {
          auto clock = std::make_shared<ScheduleClock>(ref.watch(foundation::clockProvider));
          std::weak_ptr<ScheduleClock> weak = clock;
          ref.listen(
              appResumedProvider,
              [weak](const std::optional<bool>& previous, bool resumed) {
                if (!resumed || !previous || *previous) return;
                if (auto self = weak.lock()) self->tick();
              },
              false, [](std::exception_ptr) {});
          return clock;
        });

}  // namespace halvoren
