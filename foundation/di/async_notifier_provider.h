// AsyncNotifierProvider<N>: provides an AsyncNotifier<T> subclass N; watching it gives AsyncValue<T>, and
// `p.notifier()` the controller.
//
//   const auto myWorkspacesControllerProvider =
//       AsyncNotifierProvider<MyWorkspacesController>::autoDispose("myWorkspacesControllerProvider");
//
//   scope_.watch(myWorkspacesControllerProvider, [this](const auto& value) { render(value); });
//   auto list = co_await container.future(myWorkspacesControllerProvider);   // build()'s outcome
//
// A rebuild makes a new notifier whose state starts as loading carrying the previous data; the old notifier
// is disposed and whatever its build() returns afterwards is dropped. UI thread only.
#pragma once

#include "foundation/di/async_notifier.h"
#include "foundation/di/future_source.h"
#include "foundation/di/notifier_provider.h"

namespace halvoren::foundation {

namespace detail {
template <typename N>
class AsyncNotifierElement final : public NotifierElement<N>, public FutureSource<typename N::Value> {
  using T = typename N::Value;

 public:
  using NotifierElement<N>::NotifierElement;
  FutureTracker<T>& tracker() override { return tracker_; }

 protected:
  void build(Ref& ref) override {
    NotifierElement<N>::build(ref);
    N& notifier = *this->notifier_;
    if (this->previous_) notifier.setState(this->previous_->toLoading());
    notifier.ref_ = ref;
    tracker_.begin();
    this->startWork([&notifier] { return notifier.build(); }, this->buildToken());
  }
  void succeed(T value) override {
    tracker_.complete(value);
    this->notifier_->setState(AsyncValue<T>::data(std::move(value)));
  }
  void fail(std::exception_ptr error) override {
    tracker_.completeError(error);
    this->notifier_->setError(std::move(error));
  }
  void disposed() override { tracker_.abandon(this->name()); }

 private:
  FutureTracker<T> tracker_;
};
}  // namespace detail

template <typename N>
class AsyncNotifierProvider final
    : public detail::NotifierKind<AsyncNotifierProvider<N>, N, AsyncValue<typename N::Value>,
                                  detail::AsyncNotifierElement<N>> {
  using Kind = detail::NotifierKind<AsyncNotifierProvider<N>, N, AsyncValue<typename N::Value>,
                                    detail::AsyncNotifierElement<N>>;
  using Root = detail::ProviderKind<AsyncNotifierProvider<N>, AsyncValue<typename N::Value>,
                                    std::function<std::shared_ptr<N>(Ref&)>, detail::AsyncNotifierElement<N>>;

 public:
  QCoro::Task<typename N::Value> futureIn(ProviderContainer& container) const {
    return detail::futureIn<typename N::Value>(*this, container);
  }
  QCoro::Task<typename N::Value> futureFrom(detail::ProviderElement& owner) const {
    return detail::futureFrom<typename N::Value>(*this, owner);
  }

 private:
  friend Root;
  explicit AsyncNotifierProvider(typename Root::Parts parts) : Kind(std::move(parts)) {}
};

}  // namespace halvoren::foundation
