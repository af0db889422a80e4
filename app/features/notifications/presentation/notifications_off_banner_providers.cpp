#include "app/features/notifications/presentation/notifications_off_banner_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<NotificationsBannerDismissalStore>>
    notificationsBannerDismissalStoreProvider =
        foundation::Provider<std::shared_ptr<NotificationsBannerDismissalStore>>::keepAlive(
            QStringLiteral("notificationsBannerDismissalStoreProvider"), [](foundation::Ref& ref) {
              return std::make_shared<NotificationsBannerDismissalStore>(ref.watch(kvDaoProvider));
            });

const foundation::NotifierProvider<DismissedNotificationsBanner> dismissedNotificationsBannerProvider =
    foundation::NotifierProvider<DismissedNotificationsBanner>::autoDispose(
        QStringLiteral("dismissedNotificationsBannerProvider"));

const foundation::Provider<bool> showNotificationsOffBannerProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("showNotificationsOffBannerProvider"), showNotificationsOffBanner);

}  // namespace halvoren
