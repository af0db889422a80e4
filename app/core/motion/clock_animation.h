// ClockAnimation: a value that runs from 0 to 1 (forward) or back (reverse) over a duration, ticking on the
// injected Clock, so tests drive it with FakeClock::advance.
//
// Each direction has its own duration and curve; reversing mid-way continues from where the value stands.
//
//   ClockAnimation anim(clockOf(this), 240ms);
//   anim.setCurves(easeOutCubic, easeInCubic);
//   anim.setOnTick([this] { update(); });
//   anim.setOnStatus([this](auto s) { if (s == ClockAnimation::Status::completed) startTimer(); });
//   anim.forward();
//
// UI thread only. Callbacks never run after the animation is destroyed; the clock must outlive it.
#pragma once

#include "app/core/motion/curves.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include <functional>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ClockAnimation {
 public:
  enum class Status { dismissed, forward, reverse, completed };
  // How often a running animation ticks: about one frame at 60 Hz.
  static constexpr foundation::Duration kFrame{16};

  ClockAnimation(foundation::Clock& clock, foundation::Duration duration,
                 std::optional<foundation::Duration> reverseDuration = std::nullopt);
  ClockAnimation(const ClockAnimation&) = delete;
  ClockAnimation& operator=(const ClockAnimation&) = delete;

  // The curves applied while running forward and in reverse (linear by default).
  void setCurves(Curve forward, Curve reverse);
  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }
  void setOnStatus(std::function<void(Status)> onStatus) { onStatus_ = std::move(onStatus); }

  void forward();
  void reverse();
  // Stops where the value stands.
  void stop();
  // Jumps to `value` without animating.
  void setValue(double value);

  double value() const { return value_; }
  // The value through the curve of the current direction.
  double curvedValue() const;
  Status status() const { return status_; }
  bool isAnimating() const { return ticker_.isActive(); }

 private:
  void run(double target);
  void tick();
  double valueAt(foundation::Duration now) const;
  void setStatus(Status status);

  foundation::Clock& clock_;
  foundation::Duration duration_;
  foundation::Duration reverseDuration_;
  Curve forwardCurve_ = linearCurve;
  Curve reverseCurve_ = linearCurve;
  std::function<void()> onTick_;
  std::function<void(Status)> onStatus_;

  double value_ = 0;
  double startValue_ = 0;
  double target_ = 0;
  foundation::Duration startedAt_{0};
  foundation::Duration runFor_{0};
  bool reversing_ = false;
  Status status_ = Status::dismissed;
  foundation::Timer ticker_;
  foundation::Timer finisher_;
};

}  // namespace halvoren
