// ProviderContainer: holds the members (built providers) of one application or one test, and their overrides.
//
// Members are built lazily on first read, watch or listen; keep-alive members live until the container is
// disposed, auto-dispose members until nothing listens to them at the end of an event-loop turn. Overrides
// are given once, in order; all are in place before anything is built, so a recipe may read providers
// overridden later in the list. A member matched both by its own override and by its family's takes the first
// in the list; overriding the same target twice is a mistake and throws StateError.
//
//   ProviderContainer container({
//       secureStorageProvider.overrideWithValue(storage),
//       apiClientProvider.overrideWith([](Ref& ref) { return makeApi(ref.read(httpClientProvider)); }),
//   });
//   auto repo = container.read(chatRepositoryProvider);          // builds it, rethrows its build error
//   Subscription s = container.listen(authStateProvider, [](const auto& previous, const auto& next) { … });
//   int n = co_await container.future(unreadCountProvider);        // awaits the current build's outcome
//
// UI thread only. Destroying the container disposes every member, dependents before their dependencies; it
// must outlive the widgets and coroutines that use it, and must not be disposed from inside a build or a
// listener of its own.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/di/listenable.h"
#include "foundation/di/member_key_queue.h"
#include "foundation/di/provider_base.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace halvoren::foundation {

class ProviderContainer {
 public:
  explicit ProviderContainer(std::vector<Override> overrides = {});
  ~ProviderContainer();
  ProviderContainer(const ProviderContainer&) = delete;
  ProviderContainer& operator=(const ProviderContainer&) = delete;

  // The current value, building the member if needed; rethrows its build error. Creates no dependency.
  template <typename L>
  typename L::Value read(const L& provider) {
    return detail::readSource(provider, *this);
  }

  // Calls `onChange(previous, next)` on every change until the subscription ends; `fireImmediately` calls it
  // at once with no previous value. Build errors go to `onError` (printed when there is none).
  template <typename L, typename F>
  [[nodiscard]] Subscription listen(const L& provider, F onChange, bool fireImmediately = false,
                                    ErrorCallback onError = {}) {
    return detail::listenSource(provider, *this, nullptr,
                                detail::Listener<typename L::Value>(std::move(onChange)), fireImmediately,
                                std::move(onError));
  }

  // The outcome of the current build of a future, stream or async-notifier provider: its value, or its error
  // thrown. The member is kept alive until then.
  template <typename P>
  auto future(const P& provider) {
    return provider.futureIn(*this);
  }

  // Invalidates, then reads.
  template <typename P>
  typename P::Value refresh(const P& provider) {
    invalidate(provider);
    return read(provider);
  }

  // Whether the member is alive, without creating it.
  bool exists(const ProviderBase& provider) const;
  // Ends the member's current build now; it is built again at the end of the turn if something listens to it,
  // else on its next read. Nothing happens to a member that does not exist.
  void invalidate(const ProviderBase& provider);
  // The same for every live member of the family.
  void invalidate(const FamilyBase& family);

  // Disposes every member, dependents before their dependencies; later reads throw StateError.
  void dispose();
  bool isDisposed() const { return disposed_; }
  // Alive until the container is disposed or destroyed: for work that reads members long after a build.
  LifetimeToken lifetimeToken() const { return lifetime_.token(); }

 private:
  friend class detail::ProviderElement;
  friend detail::ProviderElement& detail::elementFor(ProviderContainer&, const ProviderBase&);

  detail::ProviderElement& element(const ProviderBase& provider);
  detail::ProviderElement* find(const detail::MemberKey& key) const;
  void disposeMember(detail::ProviderElement* element);

  // Called by elements.
  void scheduleRebuild(const detail::ProviderElement& element);
  void scheduleDisposalCheck(const detail::ProviderElement& element);
  void scheduleFlush();
  void flush();
  void enterBuild(detail::ProviderElement* element);
  void leaveBuild();
  QString cycleDescription(const detail::ProviderElement* element) const;

  std::vector<Override> overrides_;
  std::unordered_map<detail::MemberKey, std::unique_ptr<detail::ProviderElement>, detail::MemberKeyHash>
      elements_;
  std::vector<detail::ProviderElement*> buildStack_;
  // Keys, not pointers: a member may be disposed while it waits in a queue.
  detail::MemberKeyQueue dirty_;
  detail::MemberKeyQueue disposalCandidates_;
  bool flushScheduled_ = false;
  int notifying_ = 0;
  bool disposed_ = false;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
