// StoredElement<T>: a member that keeps its value itself (plain, future and stream members), and decides
// whether a new value is a change: by == (for values that have it) unless the provider always notifies.
//
// Internal to foundation/di. UI thread only.
#pragma once

#include "foundation/di/listenable.h"
#include "foundation/reactive/async_value.h"

#include <concepts>
#include <optional>

namespace halvoren::foundation::detail {

template <typename T>
struct ComparableValue : std::bool_constant<std::equality_comparable<T>> {};
// AsyncValue<T> declares == for every T, but it compiles only for a comparable T.
template <typename T>
struct ComparableValue<AsyncValue<T>> : ComparableValue<T> {};

template <typename T>
class StoredElement : public ValueElement<T> {
 public:
  using ValueElement<T>::ValueElement;
  const T& current() const override { return *value_; }

 protected:
  void beginBuild() override { previous_ = std::exchange(value_, std::nullopt); }
  void publish() override {
    std::optional<T> previous = std::exchange(previous_, std::nullopt);
    const bool changed = differs(previous);
    this->notifyChanged(&previous, changed);
  }
  void discardValue() override {
    value_.reset();
    previous_.reset();
  }

  // A new value between builds (a future settling, a stream event); during a build it is published with it.
  void update(T next) {
    if (this->isBuilding()) {
      value_ = std::move(next);
      return;
    }
    std::optional<T> previous = std::exchange(value_, std::move(next));
    const bool changed = differs(previous);
    this->notifyChanged(&previous, changed);
  }

  std::optional<T> value_;
  std::optional<T> previous_;  // the value before the running build

 private:
  bool differs(const std::optional<T>& previous) const {
    if (!previous || this->notifyPolicy() == NotifyPolicy::Always) return true;
    if constexpr (ComparableValue<T>::value) {
      return !(*previous == *value_);
    } else {
      return true;
    }
  }
};

}  // namespace halvoren::foundation::detail
