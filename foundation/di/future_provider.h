// FutureProvider<T>: a value computed by a coroutine, exposed as AsyncValue<T> (loading, data or error).
//
// The member is loading until the build's task settles. A rebuild (a watched provider changed, invalidate)
// starts a new task and shows loading carrying the previous data or error (isReloading()); a failure keeps
// the previous data too. When a rebuild starts before the previous task settled, the older task's outcome is
// dropped. `container.future(p)` / `co_await ref.future(p)` give the current build's value or throw its
// error.
//
//   QCoro::Task<QString> loadGreeting(Ref ref) {
//     auto api = ref.watch(apiClientProvider);              // watch before the first co_await
//     auto alive = ref.lifetimeToken();
//     auto profile = co_await api->profile();
//     if (!alive) co_return {};                             // superseded: the value is dropped anyway
//     co_return u"Hello, "_s + profile.name;
//   }
//   const auto greetingProvider =
//       FutureProvider<QString>::autoDispose("greetingProvider", loadGreeting);
//
// The recipe takes its Ref by value and is a plain function or a non-capturing lambda: a capturing lambda
// coroutine would lose its captures after the first suspension. UI thread only.
#pragma once

#include "foundation/di/future_source.h"
#include "foundation/di/provider_errors.h"
#include "foundation/di/provider_kind.h"
#include "foundation/di/ref.h"
#include "foundation/di/stored_element.h"
#include "foundation/reactive/async_value.h"

#include "foundation/async/task.h"

namespace halvoren::foundation {

namespace detail {
template <typename T>
class FutureElement final : public StoredElement<AsyncValue<T>>, public FutureSource<T> {
 public:
  using Recipe = std::function<QCoro::Task<T>(Ref)>;
  FutureElement(ProviderContainer& container, const ProviderBase& provider, Recipe recipe)
      : StoredElement<AsyncValue<T>>(container, provider), recipe_(std::move(recipe)) {}

  FutureTracker<T>& tracker() override { return tracker_; }

 protected:
  void build(Ref& ref) override {
    if (!recipe_) this->throwNotImplemented();
    this->value_ = this->previous_ ? this->previous_->toLoading() : AsyncValue<T>::loading();
    tracker_.begin();
    this->startWork([this, &ref] { return recipe_(ref); }, this->buildToken());
  }
  void succeed(T value) override {
    tracker_.complete(value);
    this->update(AsyncValue<T>::data(std::move(value)));
  }
  void fail(std::exception_ptr error) override {
    tracker_.completeError(error);
    this->update(AsyncValue<T>::error(error).copyWithPrevious(*this->value_));
  }
  void disposed() override { tracker_.abandon(this->name()); }

 private:
  Recipe recipe_;
  FutureTracker<T> tracker_;
};
}  // namespace detail

template <typename T>
class FutureProvider final
    : public detail::ProviderKind<FutureProvider<T>, AsyncValue<T>, std::function<QCoro::Task<T>(Ref)>,
                                  detail::FutureElement<T>> {
  using Kind = detail::ProviderKind<FutureProvider<T>, AsyncValue<T>, std::function<QCoro::Task<T>(Ref)>,
                                    detail::FutureElement<T>>;

 public:
  using typename Kind::Recipe;

  // Data at once, as a test or main wants for a value it already has.
  Override overrideWithValue(T value) const {
    return this->overrideWith([value = std::move(value)](Ref) { return ready(value); });
  }

  QCoro::Task<T> futureIn(ProviderContainer& container) const {
    return detail::futureIn<T>(*this, container);
  }
  QCoro::Task<T> futureFrom(detail::ProviderElement& owner) const {
    return detail::futureFrom<T>(*this, owner);
  }

  // How a family of future providers makes its members (family.h).
  template <FamilyKey Arg>
  using FamilyRecipe = std::function<QCoro::Task<T>(Ref, Arg)>;
  template <FamilyKey Arg>
  static Recipe bindArg(FamilyRecipe<Arg> recipe, Arg arg) {
    return
        [recipe = std::move(recipe), arg = std::move(arg)](Ref ref) { return recipe(std::move(ref), arg); };
  }

 private:
  friend Kind;
  static QCoro::Task<T> ready(T value) { co_return value; }
  explicit FutureProvider(typename Kind::Parts parts) : Kind(std::move(parts)) {}
};

}  // namespace halvoren::foundation
