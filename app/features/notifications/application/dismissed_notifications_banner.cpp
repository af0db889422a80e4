#include "app/features/notifications/application/dismissed_notifications_banner.h"

#include "app/features/notifications/application/notifications_off_banner_providers.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

DismissedNotificationsBanner::DismissedNotificationsBanner(foundation::Ref& ref)
    : StateNotifier(foundation::AsyncValue<DismissedAt>::loading()),
      store_(ref.watch(notificationsBannerDismissalStoreProvider)),
      clock_(ref.read(foundation::clockProvider)),
      loaded_(load(store_)) {
  foundation::spawn(settle(this, lifetime().token(), loaded_), QStringLiteral("[notifications]"));
}

QCoro::Task<DismissedAt> DismissedNotificationsBanner::load(
    std::shared_ptr<NotificationsBannerDismissalStore> store) {
  try {
    co_return co_await store->read();
  } catch (...) {
  }
  co_return std::nullopt;
}

QCoro::Task<> DismissedNotificationsBanner::settle(DismissedNotificationsBanner* self,
                                                   foundation::LifetimeToken alive,
                                                   foundation::SharedFuture<DismissedAt> loaded) {
  const DismissedAt at = co_await loaded;
  if (!alive) co_return;
  if (!self->state().hasValue()) self->setState(foundation::AsyncValue<DismissedAt>::data(at));
}

QCoro::Task<> DismissedNotificationsBanner::dismiss() {
  return dismissWith(this, lifetime().token(), clock_->now().toUtc());
}

QCoro::Task<> DismissedNotificationsBanner::dismissWith(DismissedNotificationsBanner* self,
                                                        foundation::LifetimeToken alive,
                                                        foundation::DateTime now) {
  foundation::SharedFuture<DismissedAt> loaded = self->loaded_;
  co_await loaded;
  if (!alive) co_return;
  self->setState(foundation::AsyncValue<DismissedAt>::data(now));
  auto store = self->store_;
  try {
    co_await store->write(now);
  } catch (...) {
    // The banner stays hidden for this session; the next build reads the store again.
  }
}

bool showNotificationsOffBanner(foundation::Ref& ref) {
  const auto permission = ref.watch(notificationPermissionStateProvider);
  if (!permission.hasValue() || *permission.value() != NotificationPermission::denied) return false;
  const auto dismissed = ref.watch(dismissedNotificationsBannerProvider);
  if (!dismissed.hasValue()) return false;
  const DismissedAt& at = *dismissed.value();
  if (!at) return true;
  const auto now = ref.read(foundation::clockProvider)->now();
  return now - *at >=
         std::chrono::duration_cast<foundation::DateTime::Microseconds>(notificationsBannerSnooze);
}

}  // namespace halvoren
