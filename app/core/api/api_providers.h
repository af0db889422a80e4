// Providers of the HTTP clients: the API client (set by start-up), the content-delivery client (built on
// first read) and the factories of the sign-in and password REST clients.
//
//   auto api = ref.watch(apiClientProvider);                       // every REST API object is built on it
//   auto passwords = ref.read(authPasswordApiFactoryProvider)(api);
//   auto cdn = container.read(cdnClientProvider);                  // plain-text replies
//
// UI thread only. The clients live as long as the container.
#pragma once

#include "app/core/api/api_clients.h"
#include "app/core/config/config_providers.h"
#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_transport.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/auth_password_api.h"

#include <functional>
#include <memory>

namespace halvoren {

inline const auto apiClientProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpClient>>::mustOverride(
        QStringLiteral("apiClientProvider"),
        QStringLiteral("apiClientProvider must be overridden with the application's HttpClient"));

// The transport of clients that a provider builds itself; tests override it with a FakeHttpTransport.
inline const auto httpTransportProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpTransport>>::keepAlive(
        QStringLiteral("httpTransportProvider"), [](foundation::Ref&) { return makeQtHttpTransport(); });

inline const auto cdnClientProvider =
    foundation::Provider<std::shared_ptr<foundation::HttpClient>>::keepAlive(
        QStringLiteral("cdnClientProvider"), [](foundation::Ref& ref) {
          return makeCdnClient(ref.read(appEnvironmentProvider), ref.read(httpTransportProvider));
        });

using AuthPasswordApiFactory =
    std::function<std::shared_ptr<api::AuthPasswordApi>(std::shared_ptr<foundation::HttpClient>)>;

inline const auto authPasswordApiFactoryProvider = foundation::Provider<AuthPasswordApiFactory>::keepAlive(
    QStringLiteral("authPasswordApiFactoryProvider"), [](foundation::Ref&) -> AuthPasswordApiFactory {
      return [](std::shared_ptr<foundation::HttpClient> client) {
        return std::make_shared<api::AuthPasswordApi>(std::move(client));
      };
    });

// Builds the sign-in API object on a client; hosts and tests replace it to script the sign-in calls.
using AuthApiFactory = std::function<std::shared_ptr<api::AuthApi>(std::shared_ptr<foundation::HttpClient>)>;

inline const auto authApiFactoryProvider = foundation::Provider<AuthApiFactory>::keepAlive(
    QStringLiteral("authApiFactoryProvider"), [](foundation::Ref&) -> AuthApiFactory {
      return [](std::shared_ptr<foundation::HttpClient> client) {
        return std::make_shared<api::AuthApi>(std::move(client));
      };
    });

}  // namespace halvoren
