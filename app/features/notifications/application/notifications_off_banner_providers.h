// Providers of the notifications-off banner: the dismissal time (over the store of
// notifications_banner_dismissal_store.h, whose provider comes with it) and whether the banner shows (only
// with a denied permission, and not within 7 days of a dismissal).
//
//   scope_.watch(showNotificationsOffBannerProvider, [this](bool show) { banner_->setVisible(show); });
//   spawn(container.read(dismissedNotificationsBannerProvider.notifier())->dismiss(), u"[notifications]"_s);
//
// UI thread only.
#pragma once

#include "app/features/notifications/application/dismissed_notifications_banner.h"
#include "app/features/notifications/application/notification_permission.h"
#include "app/features/notifications/data/notifications_banner_dismissal_store.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <chrono>
#include <memory>

namespace halvoren {

inline constexpr std::chrono::seconds notificationsBannerSnooze{604800};

extern const foundation::NotifierProvider<DismissedNotificationsBanner> dismissedNotificationsBannerProvider;

bool showNotificationsOffBanner(foundation::Ref& ref);
extern const foundation::Provider<bool> showNotificationsOffBannerProvider;

}  // namespace halvoren
