// Family<P, Arg>: a provider of kind P per key — `chatControllerProvider(ChatKey{42, std::nullopt})`.
//
// Members with equal keys (== and hashValue, see family_key.h) are one member with one state and lifetime;
// each key is built, watched, overridden and disposed on its own. `container.invalidate(family)` rebuilds
// every live member; an override may replace the whole family or one member.
//
//   // ChatController(Ref&, const ChatKey&) is made by the default recipe.
//   const auto chatControllerProvider =
//       NotifierFamily<ChatController, ChatKey>::autoDispose("chatControllerProvider");
//   const auto previewProvider = FutureFamily<Preview, QString>::autoDispose(
//       "workspaceInvitePreviewProvider",
//       [](Ref ref, QString code) { return loadPreview(std::move(ref), code); });
//
//   ref.watch(chatControllerProvider(key));
//   ProviderContainer c({previewProvider.overrideWith(fakePreview),
//                        chatControllerProvider(key).overrideWith(makeFakeChat)});
//
// Recipes take the Ref and the key; coroutine recipes take both by value. Families are declared and defined
// like providers (provider.h: `extern const` in the header, defined once in the .cpp); UI thread only.
#pragma once

#include "foundation/di/family_key.h"
#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

namespace halvoren::foundation {

// Include the header of the kind a family makes (provider.h, notifier_provider.h, …) next to this one.
template <typename T>
class Provider;
template <typename N>
class NotifierProvider;
template <typename T>
class FutureProvider;
template <typename T>
class StreamProvider;
template <typename N>
class AsyncNotifierProvider;

template <typename P, FamilyKey Arg>
class Family final : public FamilyBase {
 public:
  using Member = P;
  using Recipe = typename P::template FamilyRecipe<Arg>;

  // Each runs once per family, as the library loads (run_once.h).
  HALVOREN_RUN_ONCE_WHOLE static Family keepAlive(QString name, Recipe recipe) {
    return Family(detail::makeProviderInfo(std::move(name), false), std::move(recipe));
  }
  HALVOREN_RUN_ONCE_WHOLE static Family autoDispose(QString name, Recipe recipe) {
    return Family(detail::makeProviderInfo(std::move(name), true), std::move(recipe));
  }
  // Notifier kinds only: each member's notifier is made from (Ref&, const Arg&), or from the key alone.
  HALVOREN_RUN_ONCE_WHOLE static Family keepAlive(QString name) {
    return keepAlive(std::move(name), P::template defaultFamilyRecipe<Arg>());
  }
  HALVOREN_RUN_ONCE_WHOLE static Family autoDispose(QString name) {
    return autoDispose(std::move(name), P::template defaultFamilyRecipe<Arg>());
  }
  HALVOREN_RUN_ONCE_WHOLE static Family mustOverride(QString name, QString message = {}) {
    return Family(detail::makeProviderInfo(std::move(name), false, std::move(message)), Recipe());
  }
  HALVOREN_RUN_ONCE_WHOLE Family alwaysNotify() const {
    return Family(detail::withNotifyPolicy(*info(), NotifyPolicy::Always), recipe_);
  }

  P operator()(Arg arg) const {
    auto key = std::make_shared<const detail::ArgHolder<Arg>>(arg);
    typename P::Recipe recipe;
    if (recipe_) recipe = P::template bindArg<Arg>(recipe_, std::move(arg));
    return P::fromParts({info(), std::move(key), std::move(recipe)});
  }

  Override overrideWith(Recipe recipe) const {
    return Override(static_cast<const FamilyBase&>(*this),
                    [recipe = std::move(recipe)](ProviderContainer& container, const ProviderBase& member) {
                      const Arg& arg = static_cast<const detail::ArgHolder<Arg>*>(member.arg())->value;
                      return P::makeElement(container, member, P::template bindArg<Arg>(recipe, arg));
                    });
  }

 private:
  Family(std::shared_ptr<const detail::ProviderInfo> info, Recipe recipe)
      : FamilyBase(std::move(info)), recipe_(std::move(recipe)) {}

  Recipe recipe_;
};

template <typename T, FamilyKey Arg>
using ProviderFamily = Family<Provider<T>, Arg>;
template <typename N, FamilyKey Arg>
using NotifierFamily = Family<NotifierProvider<N>, Arg>;
template <typename T, FamilyKey Arg>
using FutureFamily = Family<FutureProvider<T>, Arg>;
template <typename T, FamilyKey Arg>
using StreamFamily = Family<StreamProvider<T>, Arg>;
template <typename N, FamilyKey Arg>
using AsyncNotifierFamily = Family<AsyncNotifierProvider<N>, Arg>;

}  // namespace halvoren::foundation
