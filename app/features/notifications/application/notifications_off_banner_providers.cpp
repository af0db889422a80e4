#include "app/features/notifications/application/notifications_off_banner_providers.h"

namespace halvoren {

const foundation::NotifierProvider<DismissedNotificationsBanner> dismissedNotificationsBannerProvider =
    foundation::NotifierProvider<DismissedNotificationsBanner>::autoDispose(
        QStringLiteral("dismissedNotificationsBannerProvider"));

const foundation::Provider<bool> showNotificationsOffBannerProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("showNotificationsOffBannerProvider"), showNotificationsOffBanner);

}  // namespace halvoren
