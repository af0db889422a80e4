// StateNotifier<S>: holds one immutable state and tells listeners when it changes.
//
// setState() notifies synchronously when the new state differs from the old by ==, or on every assignment
// under NotifyPolicy::Always (for states whose every assignment must be seen). Listeners get the previous
// and the new state. dispose() ends the notifier's lifetime: later setState calls are ignored and
// coroutines holding a lifetime token see that it is gone.
//
//   class CounterController : public StateNotifier<int> {
//    public:
//     CounterController() : StateNotifier(0) {}
//     void increment() { setState(state() + 1); }
//   };
//
// UI thread only. A listener may remove itself or others while being notified.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/reactive/subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace halvoren::foundation {

enum class NotifyPolicy { WhenChanged, Always };

template <typename S>
class StateNotifier {
 public:
  using State = S;
  using Listener = std::function<void(const S& previous, const S& next)>;

  explicit StateNotifier(S initial, NotifyPolicy policy = NotifyPolicy::WhenChanged)
      : state_(std::move(initial)), policy_(policy) {}
  virtual ~StateNotifier() { dispose(); }
  StateNotifier(const StateNotifier&) = delete;
  StateNotifier& operator=(const StateNotifier&) = delete;

  const S& state() const { return state_; }

  void setState(S next) {
    if (!lifetime_.isAlive()) return;
    if (policy_ == NotifyPolicy::WhenChanged && next == state_) return;
    S previous = std::exchange(state_, std::move(next));
    notify(previous);
  }

  // `fireImmediately` calls the listener at once with (state, state).
  [[nodiscard]] Subscription addListener(Listener listener, bool fireImmediately = false) {
    auto entry = std::make_shared<Entry>();
    entry->listener = std::move(listener);
    entry->owner = this;
    listeners_.push_back(entry);
    if (fireImmediately) entry->listener(state_, state_);
    return Subscription(entry);
  }

  bool hasListeners() const { return !listeners_.empty(); }
  bool mounted() const { return lifetime_.isAlive(); }
  LifetimeToken lifetimeToken() const { return lifetime_.token(); }

  void dispose() {
    if (!lifetime_.isAlive()) return;
    lifetime_.end();
    for (auto& entry : listeners_) entry->owner = nullptr;
    listeners_.clear();
    onDispose();
  }

 protected:
  virtual void onDispose() {}
  const Lifetime& lifetime() const { return lifetime_; }

 private:
  struct Entry final : SubscriptionImpl {
    Listener listener;
    StateNotifier* owner = nullptr;
    void cancel() override {
      if (auto* o = std::exchange(owner, nullptr)) o->remove(this);
    }
    bool isActive() const override { return owner != nullptr; }
  };

  void notify(const S& previous) {
    const auto listeners = listeners_;  // a listener may unsubscribe during delivery
    for (const auto& entry : listeners) {
      if (entry->owner) entry->listener(previous, state_);
    }
  }

  void remove(Entry* entry) {
    std::erase_if(listeners_, [entry](const auto& e) { return e.get() == entry; });
  }

  S state_;
  NotifyPolicy policy_;
  std::vector<std::shared_ptr<Entry>> listeners_;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
