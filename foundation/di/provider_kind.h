// ProviderKind and Selection: what every provider kind has in common, written once.
//
// Each kind (Provider, NotifierProvider, FutureProvider, StreamProvider, AsyncNotifierProvider) is a
// ProviderKind with its value type, its recipe type and its element type:
//
//   static Self keepAlive(name, recipe);      // lives until the container is disposed
//   static Self autoDispose(name, recipe);    // goes at the end of a turn in which nothing listens to it
//   static Self mustOverride(name, message);  // no default: reading it without an override throws
//                                             // ProviderNotImplementedError
//   Self alwaysNotify() const;                // notify on every new value, equal or not (use it where
//                                             // declared: it is a new provider)
//   auto select(f) const;                     // watch or listen to f(value) only
//   Override overrideWith(recipe) const;
//
// Internal to foundation/di; application code names the kinds. UI thread only.
#pragma once

#include "foundation/di/listenable.h"
#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace halvoren::foundation::detail {

// A listenable on f(value of P): notifies only when f's result changes by ==.
template <typename P, typename R>
class Selection {
 public:
  using Value = R;
  static constexpr bool kWatchesWholeValue = false;
  using Select = std::function<R(const typename P::Value&)>;

  Selection(P provider, Select select) : provider_(std::move(provider)), select_(std::move(select)) {}

  ProviderElement& target(ProviderContainer& container) const { return provider_.target(container); }
  R extract(ProviderElement& element) const { return select_(P::extract(element)); }
  std::shared_ptr<ListenerEntry> makeEntry(ProviderElement& element, Listener<R> onChange,
                                           ErrorCallback onError) const {
    return makeDerivedEntry<R>(
        element, [e = &element, select = select_] { return select(P::extract(*e)); }, std::move(onChange),
        std::move(onError));
  }

 private:
  P provider_;
  Select select_;
};

template <typename Self, typename V, typename RecipeT, typename ElementT>
class ProviderKind : public ProviderBase {
 public:
  using Value = V;
  using Recipe = RecipeT;
  static constexpr bool kWatchesWholeValue = true;

  // What a provider is made of; families make their members from these parts.
  struct Parts {
    std::shared_ptr<const ProviderInfo> info;
    std::shared_ptr<const ArgBase> arg;
    Recipe recipe;
  };

  // Each runs once per provider, as the library loads (run_once.h).
  HALVOREN_RUN_ONCE_WHOLE static Self keepAlive(QString name, Recipe recipe) {
    return Self(Parts{makeProviderInfo(std::move(name), false), nullptr, std::move(recipe)});
  }
  HALVOREN_RUN_ONCE_WHOLE static Self autoDispose(QString name, Recipe recipe) {
    return Self(Parts{makeProviderInfo(std::move(name), true), nullptr, std::move(recipe)});
  }
  HALVOREN_RUN_ONCE_WHOLE static Self mustOverride(QString name, QString message = {}) {
    return Self(Parts{makeProviderInfo(std::move(name), false, std::move(message)), nullptr, Recipe()});
  }
  HALVOREN_RUN_ONCE_WHOLE Self alwaysNotify() const {
    return Self(Parts{withNotifyPolicy(*info(), NotifyPolicy::Always), key().arg, recipe_});
  }

  template <typename F>
  auto select(F f) const {
    using R = std::decay_t<std::invoke_result_t<F&, const V&>>;
    return Selection<Self, R>(static_cast<const Self&>(*this), std::function<R(const V&)>(std::move(f)));
  }

  Override overrideWith(Recipe recipe) const {
    return Override(static_cast<const ProviderBase&>(*this),
                    [recipe = std::move(recipe)](ProviderContainer& container, const ProviderBase& member) {
                      return makeElement(container, member, recipe);
                    });
  }

  std::unique_ptr<ProviderElement> createElement(ProviderContainer& container) const override {
    return makeElement(container, *this, recipe_);
  }

  // The listenable side (see listenable.h).
  ProviderElement& target(ProviderContainer& container) const { return elementFor(container, *this); }
  static const V& extract(ProviderElement& element) {
    return static_cast<const ValueElement<V>&>(element).current();
  }
  static std::shared_ptr<ListenerEntry> makeEntry(ProviderElement&, Listener<V> onChange,
                                                  ErrorCallback onError) {
    return std::make_shared<ValueListener<V>>(std::move(onChange), std::move(onError));
  }

  static Self fromParts(Parts parts) { return Self(std::move(parts)); }
  static std::unique_ptr<ProviderElement> makeElement(ProviderContainer& container,
                                                      const ProviderBase& member, Recipe recipe) {
    return std::make_unique<ElementT>(container, member, std::move(recipe));
  }

 protected:
  explicit ProviderKind(Parts parts)
      : ProviderBase(std::move(parts.info), std::move(parts.arg)), recipe_(std::move(parts.recipe)) {}

  Recipe recipe_;
};

}  // namespace halvoren::foundation::detail
