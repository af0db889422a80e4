#include "app/features/membership/application/dismissed_invite_banners_providers.h"

#include "app/core/storage/db/daos/kv/kv_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<DismissedInviteBannersStore>> dismissedInviteBannersStoreProvider =
    foundation::Provider<std::shared_ptr<DismissedInviteBannersStore>>::keepAlive(
        QStringLiteral("dismissedInviteBannersStoreProvider"), [](foundation::Ref& ref) {
          return std::make_shared<DismissedInviteBannersStore>(ref.watch(kvDaoProvider));
        });

}  // namespace halvoren
