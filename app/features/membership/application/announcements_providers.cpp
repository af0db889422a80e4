#include "app/features/membership/application/announcements_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<AnnouncementsRepository>> announcementsRepositoryProvider =
    foundation::Provider<std::shared_ptr<AnnouncementsRepository>>::autoDispose(
        QStringLiteral("announcementsRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AnnouncementsRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
