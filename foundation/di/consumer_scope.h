// ConsumerScope: how a widget reads, watches and listens to providers; its subscriptions end with the widget.
//
// Make it a member of the widget. watch() calls back at once with the current value and again on every
// change; listen() calls back with (previous, next) on changes only. When the widget is destroyed the scope
// goes with it, and so do its subscriptions — which is what lets the auto-dispose controllers of a closed
// screen go away.
//
//   class WorkspaceSwitcherSheet : public QWidget {
//    public:
//     WorkspaceSwitcherSheet(ProviderContainer& container, QWidget* parent = nullptr)
//         : QWidget(parent), scope_(container, this) {
//       scope_.watch(myWorkspacesControllerProvider, [this](const auto& value) { render(value); });
//     }
//    private:
//     ConsumerScope scope_;
//   };
//
// Callbacks run synchronously on the UI thread, from inside whatever changed the state; a costly reaction
// should queue its work. The container must outlive the scope. UI thread only.
#pragma once

#include "foundation/di/listenable.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QMetaObject>

#include <optional>
#include <vector>

class QWidget;

namespace halvoren::foundation {

class ConsumerScope {
 public:
  ConsumerScope(ProviderContainer& container, QWidget* owner);
  ~ConsumerScope();
  ConsumerScope(const ConsumerScope&) = delete;
  ConsumerScope& operator=(const ConsumerScope&) = delete;

  // `onValue(value)` now and after every change; build errors go to `onError` (printed when there is none).
  template <typename L, typename F>
  void watch(const L& provider, F onValue, ErrorCallback onError = {}) {
    using V = typename L::Value;
    add(container_.listen(
        provider,
        [onValue = std::move(onValue)](const std::optional<V>&, const V& next) mutable { onValue(next); },
        true, std::move(onError)));
  }

  // `onChange(previous, next)` after every change.
  template <typename L, typename F>
  void listen(const L& provider, F onChange, bool fireImmediately = false, ErrorCallback onError = {}) {
    add(container_.listen(provider, std::move(onChange), fireImmediately, std::move(onError)));
  }

  template <typename L>
  typename L::Value read(const L& provider) const {
    return container_.read(provider);
  }

  ProviderContainer& container() const { return container_; }
  QWidget* owner() const { return owner_; }

  // Ends every subscription of the scope now.
  void clear();

 private:
  void add(Subscription subscription);

  ProviderContainer& container_;
  QWidget* owner_;
  std::vector<Subscription> subscriptions_;
  QMetaObject::Connection ownerDestroyed_;
};

}  // namespace halvoren::foundation
