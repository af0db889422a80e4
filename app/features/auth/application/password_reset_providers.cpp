#include "app/features/auth/application/password_reset_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<PasswordResetRepository>> passwordResetRepositoryProvider =
    foundation::Provider<std::shared_ptr<PasswordResetRepository>>::autoDispose(
        QStringLiteral("passwordResetRepositoryProvider"), [](foundation::Ref& ref) {
          auto factory = ref.watch(authPasswordApiFactoryProvider);
          return std::make_shared<PasswordResetRepository>(factory(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
