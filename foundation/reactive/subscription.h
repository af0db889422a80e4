// Subscription: the handle of one listener on a stream, a notifier or a provider.
//
// Destroying the handle (or calling cancel()) ends the listening; nothing is delivered afterwards, not even
// events already queued. Move-only. Keep it in the object whose callback it calls.
//
//   subscription_ = stream.listen([this](const Chat& c) { render(c); });
//
// UI thread only.
#pragma once

#include <memory>
#include <utility>

namespace halvoren::foundation {

// Implementation side of a subscription.
class SubscriptionImpl {
 public:
  virtual ~SubscriptionImpl() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
  virtual void pause() {}
  virtual void resume() {}
  virtual bool isPaused() const { return false; }
};

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<SubscriptionImpl> impl) : impl_(std::move(impl)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      cancel();
      impl_ = std::move(other.impl_);
    }
    return *this;
  }
  ~Subscription() { cancel(); }

  void cancel() {
    if (auto impl = std::exchange(impl_, nullptr)) impl->cancel();
  }
  bool isActive() const { return impl_ && impl_->isActive(); }
  // Pausing buffers events until resume(); pauses nest.
  void pause() {
    if (impl_) impl_->pause();
  }
  void resume() {
    if (impl_) impl_->resume();
  }
  bool isPaused() const { return impl_ && impl_->isPaused(); }

 private:
  std::shared_ptr<SubscriptionImpl> impl_;
};

}  // namespace halvoren::foundation
