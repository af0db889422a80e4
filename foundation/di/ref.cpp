#include "foundation/di/ref.h"

#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"

namespace halvoren::foundation {

detail::ProviderElement& Ref::element() const {
  if (!build_) {
    throw StateError(QStringLiteral("Ref used after its build ended (the provider was rebuilt or disposed)"));
  }
  return *element_;
}

void Ref::invalidate(const ProviderBase& provider) const { element().container().invalidate(provider); }

void Ref::invalidate(const FamilyBase& family) const { element().container().invalidate(family); }

void Ref::invalidateSelf() const { element().markDirty(); }

void Ref::onDispose(std::function<void()> callback) const { element().addOnDispose(std::move(callback)); }

void Ref::own(Timer timer) const { element().own(std::move(timer)); }

void Ref::own(Subscription subscription) const { element().own(std::move(subscription)); }

KeepAliveLink Ref::keepAlive() const { return element().keepAlive(); }

ProviderContainer& Ref::container() const { return element().container(); }

}  // namespace halvoren::foundation
