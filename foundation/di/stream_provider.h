// StreamProvider<T>: the latest event of a stream, exposed as AsyncValue<T>.
//
// The member listens to the stream its recipe returns while it lives: loading until the first event, then
// data of each event; an error event gives an error that keeps the last data. A rebuild listens to the new
// stream and shows loading carrying the previous value. `container.future(p)` / `ref.future(p)` give the
// first event of the current build, then the latest one; a member that awaits `ref.future(p)` is rebuilt on
// every event.
//
//   const auto authTokenChangesProvider = StreamProvider<std::optional<QString>>::keepAlive(
//       "authTokenChangesProvider", [](Ref& ref) { return ref.watch(tokenStoreProvider)->changes(); });
//
// The stream's subscription ends with the build. UI thread only.
#pragma once

#include "foundation/di/future_source.h"
#include "foundation/di/provider_errors.h"
#include "foundation/di/provider_kind.h"
#include "foundation/di/ref.h"
#include "foundation/di/stored_element.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/stream.h"

namespace halvoren::foundation {

namespace detail {
template <typename T>
class StreamElement final : public StoredElement<AsyncValue<T>>, public FutureSource<T> {
 public:
  using Recipe = std::function<Stream<T>(Ref&)>;
  StreamElement(ProviderContainer& container, const ProviderBase& provider, Recipe recipe)
      : StoredElement<AsyncValue<T>>(container, provider), recipe_(std::move(recipe)) {}

  FutureTracker<T>& tracker() override { return tracker_; }

 protected:
  void build(Ref& ref) override {
    if (!recipe_) this->throwNotImplemented();
    this->value_ = this->previous_ ? this->previous_->toLoading() : AsyncValue<T>::loading();
    tracker_.begin();
    Stream<T> stream;
    try {
      stream = recipe_(ref);
    } catch (...) {
      fail(std::current_exception());
      return;
    }
    subscription_ = stream.listen([this](const T& value) { succeed(value); },
                                  [this](std::exception_ptr error) { fail(std::move(error)); });
  }
  void discardValue() override {
    StoredElement<AsyncValue<T>>::discardValue();
    subscription_.cancel();
  }
  void retire() override { subscription_.cancel(); }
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
  Subscription subscription_;
};
}  // namespace detail

template <typename T>
class StreamProvider final
    : public detail::ProviderKind<StreamProvider<T>, AsyncValue<T>, std::function<Stream<T>(Ref&)>,
                                  detail::StreamElement<T>> {
  using Kind = detail::ProviderKind<StreamProvider<T>, AsyncValue<T>, std::function<Stream<T>(Ref&)>,
                                    detail::StreamElement<T>>;

 public:
  using typename Kind::Recipe;

  QCoro::Task<T> futureIn(ProviderContainer& container) const {
    return detail::futureIn<T>(*this, container);
  }
  QCoro::Task<T> futureFrom(detail::ProviderElement& owner) const {
    return detail::futureFrom<T>(*this, owner);
  }

  // How a family of stream providers makes its members (family.h).
  template <FamilyKey Arg>
  using FamilyRecipe = std::function<Stream<T>(Ref&, const Arg&)>;
  template <FamilyKey Arg>
  static Recipe bindArg(FamilyRecipe<Arg> recipe, Arg arg) {
    return [recipe = std::move(recipe), arg = std::move(arg)](Ref& ref) { return recipe(ref, arg); };
  }

 private:
  friend Kind;
  explicit StreamProvider(typename Kind::Parts parts) : Kind(std::move(parts)) {}
};

}  // namespace halvoren::foundation
