// NotificationsBannerDismissalStore: when the user last hid the notifications-off banner, kept under the
// key-value key "notifications.permissionBannerDismissedAt" as ISO-8601 text in UTC.
//
//   std::optional<DateTime> at = co_await store->read();     // none: absent, empty or not a date-time
//   co_await store->write(clock->now());
//
// Database failures reach the caller. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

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

}  // namespace halvoren
