#include "foundation/di/provider_element.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/keep_alive_link_state.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/provider_errors.h"
#include "foundation/di/ref.h"

#include <algorithm>

namespace halvoren::foundation::detail {

namespace {
void printFailure(const QString& what, const std::exception_ptr& error) {
  debugPrint(QStringLiteral("[di] ") + what + QStringLiteral(": ") + describeException(error));
}

// Marks the container busy while an element notifies, so that it is not disposed under the notifier's feet.
class NotifyingScope {
 public:
  explicit NotifyingScope(int& depth) : depth_(depth) { ++depth_; }
  ~NotifyingScope() { --depth_; }
  NotifyingScope(const NotifyingScope&) = delete;
  NotifyingScope& operator=(const NotifyingScope&) = delete;

 private:
  int& depth_;
};
}  // namespace

void ListenerEntry::cancel() {
  if (auto* element = std::exchange(element_, nullptr)) element->detach(this);
  owner_ = nullptr;
}

namespace {
class DependentEntry final : public ListenerEntry {
 public:
  explicit DependentEntry(ProviderElement& dependent) : dependent_(&dependent) {}
  void changed(const void*, bool valueChanged) override {
    if (valueChanged) dependent_->markDirty();
  }
  void failed(const std::exception_ptr&) override { dependent_->markDirty(); }

 private:
  ProviderElement* dependent_;
};
}  // namespace

std::shared_ptr<ListenerEntry> makeDependentEntry(ProviderElement& dependent) {
  return std::make_shared<DependentEntry>(dependent);
}

void reportError(const ProviderElement& element, const ErrorCallback& onError,
                 const std::exception_ptr& error) {
  if (onError) {
    onError(error);
  } else {
    printFailure(element.name() + QStringLiteral(" failed"), error);
  }
}

ProviderElement::ProviderElement(ProviderContainer& container, const ProviderBase& provider)
    : container_(container), info_(provider.info()), key_(provider.key()) {}

ProviderElement::~ProviderElement() {
  // The container disposes an element before destroying it; this only guards against a stray entry.
  for (auto& entry : entries_) entry->element_ = nullptr;
}

void ProviderElement::ensureFresh() {
  if (building_) throw ProviderCycleError(container_.cycleDescription(this));
  if (disposed_) throw StateError(name() + QStringLiteral(" was used after it was disposed"));
  if (built_ && !dirty_) return;
  runBuild();
}

void ProviderElement::rethrowIfError() const {
  if (error_) std::rethrow_exception(error_);
}

void ProviderElement::runBuild() {
  tearDownBuild();
  building_ = true;
  dirty_ = false;
  dirtiedDuringBuild_ = false;
  buildLifetime_ = std::make_unique<Lifetime>();
  const std::exception_ptr previousError = std::exchange(error_, nullptr);
  beginBuild();

  std::exception_ptr failure;
  container_.enterBuild(this);
  try {
    Ref ref(this, buildLifetime_->token());
    build(ref);
  } catch (...) {
    failure = std::current_exception();
  }
  container_.leaveBuild();
  building_ = false;
  built_ = true;

  if (failure) {
    error_ = failure;
    discardValue();
    // The same error again (a dependency's error rethrown) is no news; telling dependents would only make
    // members that fail because of each other rebuild each other forever.
    if (failure != previousError) notifyFailed(failure);
  } else {
    publish();
  }
  if (dirtiedDuringBuild_) markDirty();
}

void ProviderElement::markDirty() {
  if (disposed_) return;
  if (building_) {
    dirtiedDuringBuild_ = true;
    return;
  }
  if (dirty_ || !built_) return;
  dirty_ = true;
  tearDownBuild();
  container_.scheduleRebuild(*this);
}

void ProviderElement::tearDownBuild() {
  if (!buildLifetime_ || !buildLifetime_->isAlive()) return;
  buildLifetime_->end();
  const bool hadLinks = keepAliveLinks_ > 0;
  keepAliveLinks_ = 0;

  auto callbacks = std::exchange(onDispose_, {});
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      printFailure(QStringLiteral("onDispose of ") + name() + QStringLiteral(" threw"),
                   std::current_exception());
    }
  }
  auto subscriptions = std::exchange(subscriptions_, {});
  subscriptions.clear();
  auto timers = std::exchange(timers_, {});
  timers.clear();
  retire();
  if (hadLinks) scheduleDisposalCheckIfUnused();
}

void ProviderElement::dispose() {
  if (disposed_) return;
  disposed_ = true;
  tearDownBuild();
  for (auto& entry : std::exchange(entries_, {})) {
    entry->element_ = nullptr;
    entry->owner_ = nullptr;
  }
  disposed();
}

Subscription ProviderElement::attach(std::shared_ptr<ListenerEntry> entry, ProviderElement* owner) {
  entry->element_ = this;
  entry->owner_ = owner;
  entries_.push_back(entry);
  return Subscription(std::move(entry));
}

void ProviderElement::detach(ListenerEntry* entry) {
  std::erase_if(entries_, [entry](const auto& e) { return e.get() == entry; });
  scheduleDisposalCheckIfUnused();
}

bool ProviderElement::hasDependents() const {
  return std::any_of(entries_.begin(), entries_.end(), [this](const auto& entry) {
    return entry->owner_ && entry->owner_ != this && !entry->owner_->disposed_;
  });
}

bool ProviderElement::canAutoDispose() const {
  return info_->autoDispose && !disposed_ && !building_ && entries_.empty() && keepAliveLinks_ == 0;
}

void ProviderElement::scheduleDisposalCheckIfUnused() {
  if (canAutoDispose()) container_.scheduleDisposalCheck(*this);
}

void ProviderElement::own(Subscription subscription) {
  if (buildLifetime_ && buildLifetime_->isAlive()) subscriptions_.push_back(std::move(subscription));
}

void ProviderElement::own(Timer timer) {
  if (buildLifetime_ && buildLifetime_->isAlive()) timers_.push_back(std::move(timer));
}

void ProviderElement::addOnDispose(std::function<void()> callback) {
  if (buildLifetime_ && buildLifetime_->isAlive()) onDispose_.push_back(std::move(callback));
}

KeepAliveLink ProviderElement::keepAlive() {
  auto state = std::make_shared<KeepAliveLink::State>();
  state->element = this;
  state->build = buildToken();
  state->open = static_cast<bool>(state->build);
  if (state->open) ++keepAliveLinks_;
  return KeepAliveLink(std::move(state));
}

void ProviderElement::releaseKeepAlive() {
  if (keepAliveLinks_ > 0 && --keepAliveLinks_ == 0) scheduleDisposalCheckIfUnused();
}

LifetimeToken ProviderElement::buildToken() const {
  return buildLifetime_ ? buildLifetime_->token() : LifetimeToken();
}

void ProviderElement::notifyChanged(const void* previous, bool valueChanged) {
  NotifyingScope busy(container_.notifying_);
  const auto entries = entries_;  // listeners may subscribe or unsubscribe while being told
  for (const auto& entry : entries) {
    if (entry->element_ != this) continue;
    try {
      entry->changed(previous, valueChanged);
    } catch (...) {
      printFailure(QStringLiteral("a listener of ") + name() + QStringLiteral(" threw"),
                   std::current_exception());
    }
  }
}

void ProviderElement::notifyFailed(const std::exception_ptr& error) {
  NotifyingScope busy(container_.notifying_);
  const auto entries = entries_;
  for (const auto& entry : entries) {
    if (entry->element_ != this) continue;
    try {
      entry->failed(error);
    } catch (...) {
      printFailure(QStringLiteral("a listener of ") + name() + QStringLiteral(" threw"),
                   std::current_exception());
    }
  }
}

void ProviderElement::throwNotImplemented() const {
  throw ProviderNotImplementedError(name(), info_->notImplementedMessage);
}

}  // namespace halvoren::foundation::detail
