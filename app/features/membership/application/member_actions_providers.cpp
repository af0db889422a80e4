#include "app/features/membership/application/member_actions_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<BlockedUsersRepository>> blockedUsersRepositoryProvider =
    foundation::Provider<std::shared_ptr<BlockedUsersRepository>>::autoDispose(
        QStringLiteral("blockedUsersRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<BlockedUsersRepository>(ref.watch(apiClientProvider));
        });

const foundation::Provider<std::shared_ptr<MessageReportRepository>> messageReportRepositoryProvider =
    foundation::Provider<std::shared_ptr<MessageReportRepository>>::autoDispose(
        QStringLiteral("messageReportRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<MessageReportRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
