// Provider<T>: a value built by a recipe from other providers — a service, a repository, a derived value.
//
// The recipe runs on first use and again whenever something it watches changes; a rebuilt member notifies its
// listeners and dependents only when the new value differs by == (always for types without ==, or with
// alwaysNotify()). Values are copied out on read, so a service is held as a std::shared_ptr.
//
//   // chat_repository_providers.h
//   extern const Provider<std::shared_ptr<ChatRepository>> chatRepositoryProvider;
//   extern const Provider<bool> isSignedInProvider;
//
//   // chat_repository_providers.cpp
//   const Provider<std::shared_ptr<ChatRepository>> chatRepositoryProvider =
//       Provider<std::shared_ptr<ChatRepository>>::keepAlive("chatRepositoryProvider", [](Ref& ref) {
//         return std::make_shared<ChatRepository>(ref.watch(apiClientProvider));
//       });
//   const Provider<bool> isSignedInProvider = Provider<bool>::keepAlive(
//       "isSignedInProvider", [](Ref& ref) { return ref.watch(authStateProvider).isSignedIn(); });
//
// A recipe that throws leaves the member in error: every read rethrows that error until the member is
// rebuilt. UI thread only.
//
// Where providers are declared: a header declares a shared provider `extern const` with its full type, and
// the matching .cpp defines it once, so that its recipe, its member type and its making are compiled in one
// file rather than in every file that reads it. A provider that only one .cpp uses (a test's) is a plain
// `const auto` there. A namespace-scope object must not copy a provider of another file: the order in which
// the files' globals are made is unspecified, and copying one not made yet stops the program
// (ProviderBase's copy).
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
