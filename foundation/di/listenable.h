// How a value is read from a member and how its changes are listened to, for every kind of listenable thing:
// a provider (its value), a selection (`p.select(f)`), a notifier handle (`p.notifier()`).
//
// A listenable type L declares
//   using Value = …;
//   ProviderElement& target(ProviderContainer&) const;      // the member it reads
//   Value extract(ProviderElement&) const;                  // once the member is built without error
//   std::shared_ptr<ListenerEntry> makeEntry(ProviderElement&, Listener<Value>, ErrorCallback) const;
//   static constexpr bool kWatchesWholeValue;               // its entries follow the member's own check
// and readSource / watchSource / listenSource below do the rest; Ref, ProviderContainer and ConsumerScope
// call them. Internal to foundation/di.
//
// UI thread only.
#pragma once

#include "foundation/di/provider_element.h"

#include <functional>
#include <optional>

namespace halvoren::foundation::detail {

// A change: the value before (none when the listener fires immediately or the member was in error) and after.
template <typename V>
using Listener = std::function<void(const std::optional<V>& previous, const V& next)>;

// A member whose value is a T.
template <typename T>
class ValueElement : public ProviderElement {
 public:
  using ProviderElement::ProviderElement;
  // The value of the last build; only while it succeeded.
  virtual const T& current() const = 0;
};

// Calls back whenever the member says its value changed (by its own == check and notify policy).
template <typename T>
class ValueListener final : public ListenerEntry {
 public:
  ValueListener(Listener<T> onChange, ErrorCallback onError)
      : onChange_(std::move(onChange)), onError_(std::move(onError)) {}

  void changed(const void* previous, bool valueChanged) override {
    if (!valueChanged) return;
    // A copy: the callback may cause a rebuild that replaces the member's value.
    const T next = static_cast<const ValueElement<T>*>(element())->current();
    onChange_(*static_cast<const std::optional<T>*>(previous), next);
  }
  void failed(const std::exception_ptr& error) override { reportError(*element(), onError_, error); }

 private:
  Listener<T> onChange_;
  ErrorCallback onError_;
};

// Calls back when a value derived from the member (a selection, the notifier object, the current future)
// differs by == from the last one seen.
template <typename V>
class DerivedListener final : public ListenerEntry {
 public:
  DerivedListener(std::function<V()> current, std::optional<V> initial, Listener<V> onChange,
                  ErrorCallback onError)
      : current_(std::move(current)),
        last_(std::move(initial)),
        onChange_(std::move(onChange)),
        onError_(std::move(onError)) {}

  void changed(const void*, bool) override {
    V next = current_();
    if (last_ && *last_ == next) return;
    std::optional<V> previous = std::exchange(last_, next);
    onChange_(previous, next);
  }
  void failed(const std::exception_ptr& error) override { reportError(*element(), onError_, error); }

 private:
  std::function<V()> current_;
  std::optional<V> last_;
  Listener<V> onChange_;
  ErrorCallback onError_;
};

// An entry for a value derived from the member; the member must have been brought up to date.
template <typename V>
std::shared_ptr<ListenerEntry> makeDerivedEntry(const ProviderElement& element, std::function<V()> current,
                                                Listener<V> onChange, ErrorCallback onError) {
  std::optional<V> initial;
  if (!element.hasError()) initial = current();
  return std::make_shared<DerivedListener<V>>(std::move(current), std::move(initial), std::move(onChange),
                                              std::move(onError));
}

template <typename L>
typename L::Value readSource(const L& source, ProviderContainer& container) {
  ProviderElement& element = source.target(container);
  element.ensureFresh();
  element.rethrowIfError();
  return source.extract(element);
}

// Reads and makes `owner`'s current build depend on the value: owner is marked dirty when it changes or
// fails. The dependency is recorded even when the read throws, so that a dependency in error that recovers
// rebuilds its dependents.
template <typename L>
typename L::Value watchSource(const L& source, ProviderElement& owner) {
  ProviderElement& element = source.target(owner.container());
  element.ensureFresh();
  if constexpr (L::kWatchesWholeValue) {
    owner.own(element.attach(makeDependentEntry(owner), &owner));
  } else {
    ProviderElement* dependent = &owner;
    owner.own(element.attach(source.makeEntry(
                                 element, [dependent](const auto&, const auto&) { dependent->markDirty(); },
                                 [dependent](std::exception_ptr) { dependent->markDirty(); }),
                             &owner));
  }
  element.rethrowIfError();
  return source.extract(element);
}

template <typename L>
Subscription listenSource(const L& source, ProviderContainer& container, ProviderElement* owner,
                          Listener<typename L::Value> onChange, bool fireImmediately, ErrorCallback onError) {
  ProviderElement& element = source.target(container);
  element.ensureFresh();
  Subscription subscription = element.attach(source.makeEntry(element, onChange, onError), owner);
  if (fireImmediately) {
    if (element.hasError()) {
      reportError(element, onError, element.error());
    } else {
      onChange(std::nullopt, source.extract(element));
    }
  }
  return subscription;
}

}  // namespace halvoren::foundation::detail
