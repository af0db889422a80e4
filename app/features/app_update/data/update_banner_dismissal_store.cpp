#include "app/features/app_update/data/update_banner_dismissal_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

QCoro::Task<std::optional<QString>> UpdateBannerDismissalStore::read() {
  auto kv = kv_;
  const auto stored = co_await kv->getString(QString::fromLatin1(kKey));
  if (!stored || stored->isEmpty()) co_return std::nullopt;
  co_return stored;
}

QCoro::Task<> UpdateBannerDismissalStore::write(QString releaseKey) {
  auto kv = kv_;
  co_await kv->setString(QString::fromLatin1(kKey), releaseKey);
}

const foundation::Provider<std::shared_ptr<UpdateBannerDismissalStore>> updateBannerDismissalStoreProvider =
    foundation::Provider<std::shared_ptr<UpdateBannerDismissalStore>>::keepAlive(
        QStringLiteral("updateBannerDismissalStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<UpdateBannerDismissalStore>(ref.watch(kvDaoProvider));
        });

}  // namespace halvoren
