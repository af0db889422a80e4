#include "app/features/giving/application/dismissed_subscription_banner.h"

#include "app/core/auth/auth_state_controller.h"

namespace halvoren {

DismissedSubscriptionBanner::DismissedSubscriptionBanner(foundation::Ref& ref)
    : foundation::StateNotifier<QSet<QString>>(QSet<QString>{}) {
  ref.listen(authStateControllerProvider, [this](const std::optional<AuthState>&, const AuthState& next) {
    if (next.kind() == AuthState::Kind::Unauthenticated) setState(QSet<QString>{});
  });
}

QSet<QString> DismissedSubscriptionBanner::dismiss(const QString& key) {
  QSet<QString> next = state();
  next.insert(key);
  setState(next);
  return next;
}

const foundation::NotifierProvider<DismissedSubscriptionBanner> dismissedSubscriptionBannerProvider =
    foundation::NotifierProvider<DismissedSubscriptionBanner>::keepAlive(
        QStringLiteral("dismissedSubscriptionBannerProvider"));

}  // namespace halvoren
