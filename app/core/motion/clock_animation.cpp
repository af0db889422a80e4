#include "app/core/motion/clock_animation.h"

#include "foundation/async/clock.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

ClockAnimation::ClockAnimation(foundation::Clock& clock, foundation::Duration duration,
                               std::optional<foundation::Duration> reverseDuration)
    : clock_(clock), duration_(duration), reverseDuration_(reverseDuration.value_or(duration)) {}

void ClockAnimation::setCurves(Curve forward, Curve reverse) {
  forwardCurve_ = std::move(forward);
  reverseCurve_ = std::move(reverse);
}

void ClockAnimation::forward() {
  reversing_ = false;
  run(1.0);
}

void ClockAnimation::reverse() {
  reversing_ = true;
  run(0.0);
}

void ClockAnimation::stop() {
  // Catch up with the clock between frames, so a reversal starts exactly where the value stands.
  if (ticker_.isActive()) value_ = valueAt(clock_.elapsed());
  ticker_.cancel();
  finisher_.cancel();
}

void ClockAnimation::setValue(double value) {
  stop();
  value_ = std::clamp(value, 0.0, 1.0);
  setStatus(value_ >= 1.0 ? Status::completed : value_ <= 0.0 ? Status::dismissed : status_);
  if (onTick_) onTick_();
}

double ClockAnimation::curvedValue() const {
  if (value_ <= 0.0) return 0.0;
  if (value_ >= 1.0) return 1.0;
  return reversing_ ? reverseCurve_(value_) : forwardCurve_(value_);
}

void ClockAnimation::run(double target) {
  stop();
  target_ = target;
  startValue_ = value_;
  const auto full = target > value_ ? duration_ : reverseDuration_;
  // A partly run animation takes its share of the full duration.
  runFor_ = foundation::Duration(std::llround(std::abs(target - value_) * static_cast<double>(full.count())));
  startedAt_ = clock_.elapsed();
  if (runFor_.count() <= 0) {
    value_ = target;
    setStatus(target >= 1.0 ? Status::completed : Status::dismissed);
    if (onTick_) onTick_();
    return;
  }
  setStatus(target >= 1.0 ? Status::forward : Status::reverse);
  ticker_ = clock_.periodic(kFrame, [this] { tick(); });
  finisher_ = clock_.singleShot(runFor_, [this] { tick(); });
}

double ClockAnimation::valueAt(foundation::Duration now) const {
  const double progress = std::clamp(
      static_cast<double>((now - startedAt_).count()) / static_cast<double>(runFor_.count()), 0.0, 1.0);
  return startValue_ + (target_ - startValue_) * progress;
}

void ClockAnimation::tick() {
  value_ = valueAt(clock_.elapsed());
  const bool done = clock_.elapsed() - startedAt_ >= runFor_;
  if (done) {
    ticker_.cancel();
    finisher_.cancel();
    value_ = target_;
  }
  if (onTick_) onTick_();
  if (done) setStatus(target_ >= 1.0 ? Status::completed : Status::dismissed);
}

void ClockAnimation::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  if (onStatus_) onStatus_(status);
}

}  // namespace halvoren
