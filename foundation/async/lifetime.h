// Lifetime: tells a coroutine whether its owner still exists after a co_await.
//
// The owner (controller, widget, notifier) holds a Lifetime; a coroutine takes a token before awaiting
// and checks it afterwards. The lifetime ends when the owner calls end() or is destroyed.
//
//   auto alive = lifetime_.token();
//   auto fresh = co_await repo_->load();
//   if (!alive) co_return;          // owner gone: touch nothing
//
// UI thread only. Tokens are cheap to copy and may outlive the Lifetime.
#pragma once

#include <memory>

namespace halvoren::foundation {

class LifetimeToken {
 public:
  LifetimeToken() = default;
  explicit operator bool() const { return flag_ && *flag_; }
  bool isAlive() const { return static_cast<bool>(*this); }

 private:
  friend class Lifetime;
  explicit LifetimeToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const bool> flag_;
};

class Lifetime {
 public:
  Lifetime() = default;
  ~Lifetime() { end(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  LifetimeToken token() const { return LifetimeToken(alive_); }
  bool isAlive() const { return *alive_; }
  void end() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace halvoren::foundation
