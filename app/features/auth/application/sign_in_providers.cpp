#include "app/features/auth/application/sign_in_providers.h"

#include "app/core/api/api_providers.h"
#include "app/features/auth/application/profile_setup_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<SignInRepository>> signInRepositoryProvider =
    foundation::Provider<std::shared_ptr<SignInRepository>>::autoDispose(
        QStringLiteral("signInRepositoryProvider"), [](foundation::Ref& ref) {
          const auto client = ref.watch(apiClientProvider);
          return std::make_shared<SignInRepository>(ref.watch(authApiFactoryProvider)(client),
                                                    ref.watch(authPasswordApiFactoryProvider)(client),
                                                    ref.watch(authPublicApiFactoryProvider)(client));
        });

}  // namespace halvoren
