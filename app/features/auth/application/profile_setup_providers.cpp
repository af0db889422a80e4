#include "app/features/auth/application/profile_setup_providers.h"

namespace halvoren {

const foundation::Provider<AuthPublicApiFactory> authPublicApiFactoryProvider =
    foundation::Provider<AuthPublicApiFactory>::keepAlive(
        QStringLiteral("authPublicApiFactoryProvider"), [](foundation::Ref&) -> AuthPublicApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::AuthPublicApi>(std::move(client));
          };
        });

const foundation::Provider<std::shared_ptr<AvatarUploader>> avatarUploaderProvider =
    foundation::Provider<std::shared_ptr<AvatarUploader>>::keepAlive(
        QStringLiteral("avatarUploaderProvider"),
        [](foundation::Ref&) { return std::shared_ptr<AvatarUploader>(); });

const foundation::Provider<std::shared_ptr<RegistrationChurchJoiner>> registrationChurchJoinerProvider =
    foundation::Provider<std::shared_ptr<RegistrationChurchJoiner>>::keepAlive(
        QStringLiteral("registrationChurchJoinerProvider"),
        [](foundation::Ref&) { return std::shared_ptr<RegistrationChurchJoiner>(); });

const foundation::Provider<RegistrationOutcomeExtraFactory> registrationOutcomeExtraProvider =
    foundation::Provider<RegistrationOutcomeExtraFactory>::keepAlive(
        QStringLiteral("registrationOutcomeExtraProvider"),
        [](foundation::Ref&) { return RegistrationOutcomeExtraFactory(); });

}  // namespace halvoren
