#include "app/core/auth/media_token_provider.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<MediaTokenProvider>> mediaTokenProvider =
    foundation::Provider<std::shared_ptr<MediaTokenProvider>>::keepAlive(
        QStringLiteral("mediaTokenProvider"), [](foundation::Ref&) -> std::shared_ptr<MediaTokenProvider> {
          return std::make_shared<UnauthenticatedMediaTokenProvider>();
        });

}  // namespace halvoren
