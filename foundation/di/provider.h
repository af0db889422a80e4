// Provider<T>: a value built by a recipe from other providers — a service, a repository, a derived value.
//
// The recipe runs on first use and again whenever something it watches changes; a rebuilt member notifies its
// listeners and dependents only when the new value differs by == (always for types without ==, or with
// alwaysNotify()). Values are copied out on read, so a service is held as a std::shared_ptr.
//
//   inline const auto chatRepositoryProvider = Provider<std::shared_ptr<ChatRepository>>::keepAlive(
//       "chatRepositoryProvider",
//       [](Ref& ref) { return std::make_shared<ChatRepository>(ref.watch(apiClientProvider)); });
//   inline const auto isSignedInProvider = Provider<bool>::keepAlive(
//       "isSignedInProvider", [](Ref& ref) { return ref.watch(authStateProvider).isSignedIn(); });
//   inline const auto httpClientProvider = Provider<std::shared_ptr<HttpClient>>::mustOverride(
//       "httpClientProvider", "httpClientProvider must be overridden in main");
//
// A recipe that throws leaves the member in error: every read rethrows that error until the member is
// rebuilt. Declare providers as `inline const` at namespace scope; UI thread only.
#pragma once

#include "foundation/di/provider_errors.h"
#include "foundation/di/provider_kind.h"
#include "foundation/di/ref.h"
#include "foundation/di/stored_element.h"

#include <functional>

namespace halvoren::foundation {

namespace detail {
template <typename T>
class PlainElement final : public StoredElement<T> {
 public:
  using Recipe = std::function<T(Ref&)>;
  PlainElement(ProviderContainer& container, const ProviderBase& provider, Recipe recipe)
      : StoredElement<T>(container, provider), recipe_(std::move(recipe)) {}

 protected:
  void build(Ref& ref) override {
    if (!recipe_) this->throwNotImplemented();
    this->value_.emplace(recipe_(ref));
  }

 private:
  Recipe recipe_;
};
}  // namespace detail

template <typename T>
class Provider final
    : public detail::ProviderKind<Provider<T>, T, std::function<T(Ref&)>, detail::PlainElement<T>> {
  using Kind = detail::ProviderKind<Provider<T>, T, std::function<T(Ref&)>, detail::PlainElement<T>>;

 public:
  using typename Kind::Recipe;

  Override overrideWithValue(T value) const {
    return this->overrideWith([value = std::move(value)](Ref&) { return value; });
  }

  // How a family of plain providers makes its members (family.h).
  template <FamilyKey Arg>
  using FamilyRecipe = std::function<T(Ref&, const Arg&)>;
  template <FamilyKey Arg>
  static Recipe bindArg(FamilyRecipe<Arg> recipe, Arg arg) {
    return [recipe = std::move(recipe), arg = std::move(arg)](Ref& ref) { return recipe(ref, arg); };
  }

 private:
  friend Kind;
  explicit Provider(typename Kind::Parts parts) : Kind(std::move(parts)) {}
};

}  // namespace halvoren::foundation
