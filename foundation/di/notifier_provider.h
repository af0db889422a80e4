// NotifierProvider<N>: a member that is a StateNotifier object (a controller) holding a state S.
//
// Watching or listening to the provider gives the state; `p.notifier()` gives the controller itself, to call
// its methods. Each setState follows the notifier's own NotifyPolicy (pass NotifyPolicy::Always to
// StateNotifier for a state whose every assignment must be seen). When the member is rebuilt (something it
// watched changed, or it was invalidated) the old notifier is disposed and a new one is made; listeners hear
// of it when the new state differs (always with alwaysNotify()).
//
//   class CounterController : public StateNotifier<int> {
//    public:
//     explicit CounterController(Ref& ref) : StateNotifier(ref.watch(startValueProvider)) {}
//     void increment() { setState(state() + 1); }
//   };
//   const auto counterProvider = NotifierProvider<CounterController>::autoDispose("counterProvider");
//
//   scope_.watch(counterProvider, [this](int n) { label_->setNum(n); });
//   scope_.read(counterProvider.notifier())->increment();
//
// The default recipe constructs N from a Ref& (or with no argument); a family's from (Ref&, key) or the key.
// A disposed notifier ignores setState and reports mounted() == false, so its coroutines can tell.
// UI thread only.
#pragma once

#include "foundation/di/provider_errors.h"
#include "foundation/di/provider_kind.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {

namespace detail {

template <typename N>
class NotifierElement : public ValueElement<typename N::State> {
 public:
  using State = typename N::State;
  using Recipe = std::function<std::shared_ptr<N>(Ref&)>;

  NotifierElement(ProviderContainer& container, const ProviderBase& provider, Recipe recipe)
      : ValueElement<State>(container, provider), recipe_(std::move(recipe)) {}

  const State& current() const override { return notifier_->state(); }
  const std::shared_ptr<N>& notifier() const { return notifier_; }

 protected:
  void beginBuild() override {
    previous_.reset();
    if (notifier_) previous_.emplace(notifier_->state());
    notifier_.reset();
  }
  void build(Ref& ref) override {
    if (!recipe_) this->throwNotImplemented();
    std::shared_ptr<N> created = recipe_(ref);
    if (!created) throw StateError(this->name() + QStringLiteral(" made no notifier"));
    notifier_ = std::move(created);
    stateSubscription_ =
        notifier_->addListener([this](const State& previous, const State&) { stateChanged(previous); });
  }
  void publish() override {
    std::optional<State> previous = std::exchange(previous_, std::nullopt);
    const bool changed =
        !previous || this->notifyPolicy() == NotifyPolicy::Always || !(*previous == notifier_->state());
    this->notifyChanged(&previous, changed);
  }
  void discardValue() override {
    retire();
    notifier_.reset();
    previous_.reset();
  }
  void retire() override {
    stateSubscription_.cancel();
    if (notifier_) notifier_->dispose();
  }

  std::shared_ptr<N> notifier_;  // after a teardown: the disposed one, until the next build
  std::optional<State> previous_;

 private:
  void stateChanged(const State& previous) {
    if (this->isBuilding()) return;  // published with the build
    std::optional<State> before(previous);
    this->notifyChanged(&before, true);  // the notifier already applied its policy
  }

  Recipe recipe_;
  Subscription stateSubscription_;
};

// `p.notifier()`: the notifier object of a notifier member. Watching it rebuilds only when the member makes a
// new notifier, not on state changes.
template <typename P>
class NotifierHandle {
 public:
  using Notifier = typename P::Notifier;
  using Value = std::shared_ptr<Notifier>;
  static constexpr bool kWatchesWholeValue = false;

  explicit NotifierHandle(P provider) : provider_(std::move(provider)) {}

  ProviderElement& target(ProviderContainer& container) const { return provider_.target(container); }
  static Value extract(ProviderElement& element) {
    return static_cast<const NotifierElement<Notifier>&>(element).notifier();
  }
  std::shared_ptr<ListenerEntry> makeEntry(ProviderElement& element, Listener<Value> onChange,
                                           ErrorCallback onError) const {
    return makeDerivedEntry<Value>(
        element, [e = &element] { return extract(*e); }, std::move(onChange), std::move(onError));
  }

 private:
  P provider_;
};

// What the two notifier kinds share: the notifier handle and the default recipes.
template <typename Self, typename N, typename V, typename ElementT>
class NotifierKind : public ProviderKind<Self, V, std::function<std::shared_ptr<N>(Ref&)>, ElementT> {
  using Base = ProviderKind<Self, V, std::function<std::shared_ptr<N>(Ref&)>, ElementT>;

 public:
  using Notifier = N;
  using Base::autoDispose;
  using Base::keepAlive;
  using typename Base::Recipe;

  HALVOREN_RUN_ONCE_WHOLE static Self keepAlive(QString name) {
    return Base::keepAlive(std::move(name), defaultRecipe());
  }
  HALVOREN_RUN_ONCE_WHOLE static Self autoDispose(QString name) {
    return Base::autoDispose(std::move(name), defaultRecipe());
  }

  NotifierHandle<Self> notifier() const { return NotifierHandle<Self>(static_cast<const Self&>(*this)); }

  static Recipe defaultRecipe() {
    if constexpr (std::is_constructible_v<N, Ref&>) {
      return [](Ref& ref) { return std::make_shared<N>(ref); };
    } else {
      return [](Ref&) { return std::make_shared<N>(); };
    }
  }

  // How a family of notifiers makes its members (family.h).
  template <FamilyKey Arg>
  using FamilyRecipe = std::function<std::shared_ptr<N>(Ref&, const Arg&)>;
  template <FamilyKey Arg>
  static Recipe bindArg(FamilyRecipe<Arg> recipe, Arg arg) {
    return [recipe = std::move(recipe), arg = std::move(arg)](Ref& ref) { return recipe(ref, arg); };
  }
  template <FamilyKey Arg>
  static FamilyRecipe<Arg> defaultFamilyRecipe() {
    if constexpr (std::is_constructible_v<N, Ref&, const Arg&>) {
      return [](Ref& ref, const Arg& arg) { return std::make_shared<N>(ref, arg); };
    } else if constexpr (std::is_constructible_v<N, const Arg&>) {
      return [](Ref&, const Arg& arg) { return std::make_shared<N>(arg); };
    } else {
      const Recipe make = defaultRecipe();
      return [make](Ref& ref, const Arg&) { return make(ref); };
    }
  }

 protected:
  using Base::Base;
};

}  // namespace detail

template <typename N>
class NotifierProvider final
    : public detail::NotifierKind<NotifierProvider<N>, N, typename N::State, detail::NotifierElement<N>> {
  using Kind = detail::NotifierKind<NotifierProvider<N>, N, typename N::State, detail::NotifierElement<N>>;
  using Root = detail::ProviderKind<NotifierProvider<N>, typename N::State,
                                    std::function<std::shared_ptr<N>(Ref&)>, detail::NotifierElement<N>>;

 private:
  friend Root;
  explicit NotifierProvider(typename Root::Parts parts) : Kind(std::move(parts)) {}
};

}  // namespace halvoren::foundation
