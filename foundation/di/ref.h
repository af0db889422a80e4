// Ref: what a build (and the notifier it creates) uses to reach other providers and to manage its own
// lifetime.
//
// watch(p) reads p and rebuilds this member when p changes; read(p) only reads; listen(p, cb) reacts to p
// without rebuilding. What a build subscribes to, its onDispose callbacks, the timers it owns and the
// lifetime token all belong to that build: they end when the member is rebuilt, invalidated or disposed.
//
//   const auto chatRepositoryProvider = Provider<std::shared_ptr<ChatRepository>>::keepAlive(
//       "chatRepositoryProvider", [](Ref& ref) {
//         auto repo = std::make_shared<ChatRepository>(ref.watch(apiClientProvider));
//         ref.onDispose([repo] { repo->close(); });
//         return repo;
//       });
//
// A Ref is a small handle: copy it into a notifier or pass it by value to a coroutine. Once its build is over
// (check lifetimeToken() after every co_await) every call but lifetimeToken() and mounted() throws
// StateError. UI thread only.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/di/keep_alive_link.h"
#include "foundation/di/listenable.h"
#include "foundation/di/provider_base.h"

#include <functional>

namespace halvoren::foundation {

class Ref {
 public:
  // The value of `provider` (a provider, `p.select(f)` or `p.notifier()`); this member is rebuilt when it
  // changes.
  template <typename L>
  typename L::Value watch(const L& provider) const {
    return detail::watchSource(provider, element());
  }

  // The value of `provider`, without a dependency.
  template <typename L>
  typename L::Value read(const L& provider) const {
    return detail::readSource(provider, element().container());
  }

  // Calls `onChange(previous, next)` on changes of `provider` until this build ends; never rebuilds this
  // member.
  template <typename L, typename F>
  void listen(const L& provider, F onChange, bool fireImmediately = false, ErrorCallback onError = {}) const {
    detail::ProviderElement& owner = element();
    owner.own(detail::listenSource(provider, owner.container(), &owner,
                                   detail::Listener<typename L::Value>(std::move(onChange)), fireImmediately,
                                   std::move(onError)));
  }

  // Awaits the current build of a future, stream or async-notifier provider and watches it: this member is
  // rebuilt when that provider starts a new build (or, for a stream, emits again).
  template <typename P>
  auto future(const P& provider) const {
    return provider.futureFrom(element());
  }

  void invalidate(const ProviderBase& provider) const;
  void invalidate(const FamilyBase& family) const;
  void invalidateSelf() const;

  // Runs when this build ends (rebuild, invalidation, disposal); callbacks run in reverse order.
  void onDispose(std::function<void()> callback) const;
  // Ends `timer` / `subscription` with this build.
  void own(Timer timer) const;
  void own(Subscription subscription) const;
  // Keeps an auto-dispose member alive without listeners until the link is closed or the build ends.
  KeepAliveLink keepAlive() const;

  ProviderContainer& container() const;
  LifetimeToken lifetimeToken() const { return build_; }
  bool mounted() const { return static_cast<bool>(build_); }

 private:
  friend class detail::ProviderElement;
  Ref(detail::ProviderElement* element, LifetimeToken build) : element_(element), build_(std::move(build)) {}
  detail::ProviderElement& element() const;

  detail::ProviderElement* element_;
  LifetimeToken build_;
};

}  // namespace halvoren::foundation
