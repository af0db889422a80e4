#include "foundation/async/debounce.h"
#include "foundation/async/clock.h"

namespace halvoren::foundation {

void Debouncer::call(std::function<void()> action) {
  pending_ = std::move(action);
  timer_ = clock_.singleShot(wait_, [this] { flush(); });
}

void Debouncer::cancel() {
  pending_ = nullptr;
  timer_.cancel();
}

void Debouncer::flush() {
  timer_.cancel();
  if (auto action = std::exchange(pending_, nullptr)) action();
}

void Throttler::call(std::function<void()> action) {
  const auto now = clock_.elapsed();
  if (!lastRun_ || now - *lastRun_ >= interval_) {
    run(std::move(action));
    return;
  }
  const bool scheduled = static_cast<bool>(pending_);
  pending_ = std::move(action);
  if (!scheduled) {
    timer_ = clock_.singleShot(*lastRun_ + interval_ - now, [this] {
      if (auto next = std::exchange(pending_, nullptr)) run(std::move(next));
    });
  }
}

void Throttler::cancel() {
  pending_ = nullptr;
  timer_.cancel();
}

void Throttler::run(std::function<void()> action) {
  lastRun_ = clock_.elapsed();
  action();
}

}  // namespace halvoren::foundation
