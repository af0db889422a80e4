#include "app/features/home/application/user_profile_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<UserProfileRepository>> userProfileRepositoryProvider =
    foundation::Provider<std::shared_ptr<UserProfileRepository>>::autoDispose(
        QStringLiteral("userProfileRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<UserProfileRepository>(ref.watch(apiClientProvider));
        });

const foundation::Provider<std::shared_ptr<LinkedContactsRepository>> linkedContactsRepositoryProvider =
    foundation::Provider<std::shared_ptr<LinkedContactsRepository>>::autoDispose(
        QStringLiteral("linkedContactsRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<LinkedContactsRepository>(ref.watch(contactsDaoProvider));
        });

}  // namespace halvoren
