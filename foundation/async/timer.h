// Timer: the handle of a running timer that a Clock hands out; destroying or cancelling it stops the timer.
// Include this (not clock.h) where a timer is only held, so that the holder does not depend on the clock.
//
//   foundation::Timer retry_;                      // a member; clock.singleShot(...) fills it in the .cpp
//   retry_.cancel();
//
// Move-only; used on the thread of the clock that made it (the UI thread).
#pragma once

#include <memory>

namespace halvoren::foundation {

// Implementation side of a timer handle.
class TimerState {
 public:
  virtual ~TimerState() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// A running timer; stops when cancelled or destroyed. Move-only.
class Timer {
 public:
  Timer() = default;
  explicit Timer(std::unique_ptr<TimerState> state) : state_(std::move(state)) {}
  Timer(Timer&&) noexcept = default;
  Timer& operator=(Timer&& other) noexcept {
    if (this != &other) {
      cancel();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Timer() { cancel(); }

  void cancel() {
    if (state_) state_->cancel();
  }
  bool isActive() const { return state_ && state_->isActive(); }

 private:
  std::unique_ptr<TimerState> state_;
};

}  // namespace halvoren::foundation
