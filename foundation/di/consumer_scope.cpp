#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

namespace halvoren::foundation {

ConsumerScope::ConsumerScope(ProviderContainer& container, QWidget* owner)
    : container_(container), owner_(owner) {
  // A member scope dies with its widget anyway; this covers a scope kept elsewhere, whose widget must not get
  // callbacks after it is gone.
  if (owner_) {
    ownerDestroyed_ = QObject::connect(owner_, &QObject::destroyed, [this] {
      owner_ = nullptr;
      clear();
    });
  }
}

ConsumerScope::~ConsumerScope() {
  QObject::disconnect(ownerDestroyed_);
  clear();
}

void ConsumerScope::clear() {
  auto subscriptions = std::exchange(subscriptions_, {});
  subscriptions.clear();
}

void ConsumerScope::add(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

}  // namespace halvoren::foundation
