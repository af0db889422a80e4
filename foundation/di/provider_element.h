// ProviderElement: the container's record of one member (a provider, or one key of a family): its build, what
// it depends on, who listens to it, and its lifetime.
//
// The typed subclasses (PlainElement, NotifierElement, FutureElement, …) hold the value and decide when it
// changed; this class holds everything else, so that the bookkeeping is compiled once instead of in every
// provider's template. Application code never sees it: providers, Ref and ProviderContainer drive it.
//
// A build is torn down (onDispose callbacks in reverse order, its subscriptions and timers ended, its
// lifetime token dead) when the member becomes dirty, is invalidated or is disposed; a dirty member is built
// again by the container at the end of the turn when something listens to it, or on its next read.
//
// UI thread only. Owned by its container. Listener entries hold it by a raw pointer that dispose() clears.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/keep_alive_link.h"
#include "foundation/di/provider_base.h"
#include "foundation/reactive/subscription.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {

class Ref;

// Receives a member's build error (plain and notifier members) where a value was expected.
using ErrorCallback = std::function<void(std::exception_ptr error)>;

namespace detail {

class ProviderElement;

// The element behind `provider` in `container`, created (not built) on first use. Throws StateError once the
// container is disposed.
ProviderElement& elementFor(ProviderContainer& container, const ProviderBase& provider);

// One listener on a member: an external or widget listener, or a dependent member's watch or listen.
class ListenerEntry : public SubscriptionImpl {
 public:
  void cancel() override;
  bool isActive() const override { return element_ != nullptr; }

  // The member published its value. `valueChanged` says whether it changed by the member's own check; it is
  // false when the member was rebuilt, or got an event, with an equal value (listeners on a selection decide
  // for themselves). `previous` points to the std::optional of the member's value type holding the old value.
  virtual void changed(const void* previous, bool valueChanged) = 0;
  virtual void failed(const std::exception_ptr& error) = 0;

 protected:
  ProviderElement* element() const { return element_; }

 private:
  friend class ProviderElement;
  ProviderElement* element_ = nullptr;
  ProviderElement* owner_ = nullptr;  // the member whose build subscribed, if any
};

// An entry that marks `dependent` dirty whenever the member's value changes by its own check, or it fails:
// how a build watches a provider's whole value, with no value copied.
std::shared_ptr<ListenerEntry> makeDependentEntry(ProviderElement& dependent);

// Calls `onError`, or prints the error when there is none.
void reportError(const ProviderElement& element, const ErrorCallback& onError,
                 const std::exception_ptr& error);

class ProviderElement {
 public:
  ProviderElement(ProviderContainer& container, const ProviderBase& provider);
  virtual ~ProviderElement();
  ProviderElement(const ProviderElement&) = delete;
  ProviderElement& operator=(const ProviderElement&) = delete;

  const QString& name() const { return info_->name; }
  const MemberKey& key() const { return key_; }
  bool isAutoDispose() const { return info_->autoDispose; }
  NotifyPolicy notifyPolicy() const { return info_->notifyPolicy; }
  ProviderContainer& container() const { return container_; }

  // Builds the member when it was never built or is dirty. A build error is kept, not thrown; asking while
  // the member builds throws ProviderCycleError.
  void ensureFresh();
  void rethrowIfError() const;
  bool hasError() const { return static_cast<bool>(error_); }
  const std::exception_ptr& error() const { return error_; }

  // A dependency changed, or the member was invalidated: end the current build now, build again later.
  void markDirty();
  void dispose();

  bool isBuilding() const { return building_; }
  bool isDirty() const { return dirty_; }
  bool isDisposed() const { return disposed_; }

  Subscription attach(std::shared_ptr<ListenerEntry> entry, ProviderElement* owner);
  bool hasListeners() const { return !entries_.empty(); }
  // Whether another live member watches or listens to this one.
  bool hasDependents() const;
  bool canAutoDispose() const;

  // Resources of the current build, ended when it is torn down. Ignored when no build is alive.
  void own(Subscription subscription);
  void own(Timer timer);
  void addOnDispose(std::function<void()> callback);
  KeepAliveLink keepAlive();
  LifetimeToken buildToken() const;

 protected:
  // Moves the current value aside, so that publish() can compare and the build may look at it.
  virtual void beginBuild() {}
  // Makes the new value; may throw, which leaves the member in error.
  virtual void build(Ref& ref) = 0;
  // After a successful build: tells listeners what changed.
  virtual void publish() = 0;
  // After a failed build: drops whatever the build left.
  virtual void discardValue() = 0;
  // The current build is torn down: stop what it started (a notifier, a stream subscription).
  virtual void retire() {}
  // The member is gone for good.
  virtual void disposed() {}

  void notifyChanged(const void* previous, bool valueChanged);
  void notifyFailed(const std::exception_ptr& error);
  [[noreturn]] void throwNotImplemented() const;

 private:
  friend class ListenerEntry;
  friend class halvoren::foundation::KeepAliveLink;
  friend class halvoren::foundation::ProviderContainer;

  void runBuild();
  void tearDownBuild();
  void detach(ListenerEntry* entry);
  void releaseKeepAlive();
  void scheduleDisposalCheckIfUnused();

  ProviderContainer& container_;
  std::shared_ptr<const ProviderInfo> info_;
  MemberKey key_;

  bool built_ = false;
  bool building_ = false;
  bool dirty_ = false;
  bool dirtiedDuringBuild_ = false;
  bool disposed_ = false;
  std::exception_ptr error_;

  std::vector<std::shared_ptr<ListenerEntry>> entries_;
  std::unique_ptr<Lifetime> buildLifetime_;
  std::vector<std::function<void()>> onDispose_;
  std::vector<Subscription> subscriptions_;
  std::vector<Timer> timers_;
  int keepAliveLinks_ = 0;
  quint64 sequence_ = 0;  // creation order, set by the container
};

}  // namespace detail
}  // namespace halvoren::foundation
