// DismissedNotificationsBanner: the time the notifications-off banner was last hidden (none: never), loaded
// from its store; dismiss() hides the banner at once and records the time.
//
//   co_await container.read(dismissedNotificationsBannerProvider.notifier())->dismiss();
//
// A failed read counts as never dismissed; a failed write is ignored (the banner stays hidden until the
// provider is built again from the store). UI thread only.
#pragma once

#include "app/features/notifications/data/notifications_banner_dismissal_store.h"

#include "foundation/async/shared_future.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/time/date_time.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

using DismissedAt = std::optional<foundation::DateTime>;

class DismissedNotificationsBanner : public foundation::StateNotifier<foundation::AsyncValue<DismissedAt>> {
 public:
  explicit DismissedNotificationsBanner(foundation::Ref& ref);

  QCoro::Task<> dismiss();

 private:
  static QCoro::Task<DismissedAt> load(std::shared_ptr<NotificationsBannerDismissalStore> store);
  static QCoro::Task<> settle(DismissedNotificationsBanner* self, foundation::LifetimeToken alive,
                              foundation::SharedFuture<DismissedAt> loaded);
  static QCoro::Task<> dismissWith(DismissedNotificationsBanner* self, foundation::LifetimeToken alive,
                                   foundation::DateTime now);

  std::shared_ptr<NotificationsBannerDismissalStore> store_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::SharedFuture<DismissedAt> loaded_;
};

}  // namespace halvoren
