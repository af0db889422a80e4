#include "app/features/notifications/data/notifications_banner_dismissal_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

QCoro::Task<std::optional<foundation::DateTime>> NotificationsBannerDismissalStore::read() {
  auto kv = kv_;
  const std::optional<QString> stored = co_await kv->getString(notificationsBannerDismissedAtKey);
  if (!stored || stored->isEmpty()) co_return std::nullopt;
  const auto parsed = foundation::DateTime::tryParse(*stored);
  if (!parsed) co_return std::nullopt;
  co_return parsed->toUtc();
}

QCoro::Task<> NotificationsBannerDismissalStore::write(foundation::DateTime at) {
  auto kv = kv_;
  co_await kv->setString(notificationsBannerDismissedAtKey, at.toUtc().toIso8601String());
}

const foundation::Provider<std::shared_ptr<NotificationsBannerDismissalStore>>
    notificationsBannerDismissalStoreProvider =
        foundation::Provider<std::shared_ptr<NotificationsBannerDismissalStore>>::keepAlive(
            QStringLiteral("notificationsBannerDismissalStoreProvider"), [](foundation::Ref& ref) {
              return std::make_shared<NotificationsBannerDismissalStore>(ref.watch(kvDaoProvider));
            });

}  // namespace halvoren
