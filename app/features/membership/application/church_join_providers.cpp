#include "app/features/membership/application/church_join_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ChurchJoinRepository>> churchJoinRepositoryProvider =
    foundation::Provider<std::shared_ptr<ChurchJoinRepository>>::autoDispose(
        QStringLiteral("churchJoinRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<ChurchJoinRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
