// NotificationsBannerDismissalStore: when the user last hid the notifications-off banner, kept under the
// key-value key "notifications.permissionBannerDismissedAt" as ISO-8601 text in UTC.
//
//   std::optional<DateTime> at = co_await store->read();     // none: absent, empty or not a date-time
//   co_await store->write(clock->now());
//
// Database failures reach the caller. UI thread only; notificationsBannerDismissalStoreProvider keeps the store
// for the container's life.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

inline const QString notificationsBannerDismissedAtKey =
    QStringLiteral("notifications.permissionBannerDismissedAt");

class NotificationsBannerDismissalStore {
 public:
  explicit NotificationsBannerDismissalStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}
  virtual ~NotificationsBannerDismissalStore() = default;

  virtual QCoro::Task<std::optional<foundation::DateTime>> read();
  virtual QCoro::Task<> write(foundation::DateTime at);

 private:
  std::shared_ptr<KvDao> kv_;
};

extern const foundation::Provider<std::shared_ptr<NotificationsBannerDismissalStore>>
    notificationsBannerDismissalStoreProvider;

}  // namespace halvoren
