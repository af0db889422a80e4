#include "foundation/async/clock.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>
#include <climits>
#include <thread>

namespace halvoren::foundation {

namespace {
class QtTimerState final : public TimerState {
 public:
  QtTimerState(Duration interval, bool repeat, std::function<void()> callback) : timer_(new QTimer) {
    timer_->setSingleShot(!repeat);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, std::move(callback));
    // QTimer counts in int milliseconds (24.8 days); a longer delay waits that long rather than wrapping to a
    // negative interval that never fires.
    timer_->start(static_cast<int>(std::clamp<qint64>(interval.count(), 0, INT_MAX)));
  }
  ~QtTimerState() override { cancel(); }

  void cancel() override {
    if (!timer_) return;
    timer_->stop();
    // deleteLater: the handle may be destroyed from inside the timer's own callback.
    timer_->deleteLater();
    timer_ = nullptr;
  }
  bool isActive() const override { return timer_ && timer_->isActive(); }

 private:
  QPointer<QTimer> timer_;
};
}  // namespace

SystemClock::SystemClock() : origin_(std::chrono::steady_clock::now()) {}

DateTime SystemClock::now() const {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return DateTime::fromMicrosecondsSinceEpoch(us, true);
}

Duration SystemClock::elapsed() const {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - origin_);
}

void Clock::sleep(Duration d) {
  if (d > Duration(0)) std::this_thread::sleep_for(d);
}

Timer SystemClock::singleShot(Duration delay, std::function<void()> callback) {
  return Timer(std::make_unique<QtTimerState>(delay, false, std::move(callback)));
}

Timer SystemClock::periodic(Duration period, std::function<void()> callback) {
  return Timer(std::make_unique<QtTimerState>(period, true, std::move(callback)));
}

}  // namespace halvoren::foundation
