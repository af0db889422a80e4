#include "app/core/api/api_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<foundation::HttpClient>> apiClientProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpClient>>::mustOverride(
        QStringLiteral("apiClientProvider"),
        QStringLiteral("apiClientProvider must be overridden with the application's HttpClient"));

const foundation::Provider<std::shared_ptr<foundation::HttpTransport>> httpTransportProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpTransport>>::keepAlive(
        QStringLiteral("httpTransportProvider"), [](foundation::Ref&) { return makeQtHttpTransport(); });

const foundation::Provider<std::shared_ptr<foundation::HttpClient>> cdnClientProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpClient>>::keepAlive(
        QStringLiteral("cdnClientProvider"), [](foundation::Ref& ref) {
          return makeCdnClient(ref.read(appEnvironmentProvider), ref.read(httpTransportProvider));
        });

const foundation::Provider<AuthPasswordApiFactory> authPasswordApiFactoryProvider =
    foundation::Provider<AuthPasswordApiFactory>::keepAlive(
        QStringLiteral("authPasswordApiFactoryProvider"), [](foundation::Ref&) -> AuthPasswordApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::AuthPasswordApi>(std::move(client));
          };
        });

const foundation::Provider<AuthApiFactory> authApiFactoryProvider =
    foundation::Provider<AuthApiFactory>::keepAlive(
        QStringLiteral("authApiFactoryProvider"), [](foundation::Ref&) -> AuthApiFactory {
          return [](std::shared_ptr<foundation::HttpClient> client) {
            return std::make_shared<api::AuthApi>(std::move(client));
          };
        });

}  // namespace halvoren
