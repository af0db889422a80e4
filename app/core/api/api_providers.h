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

extern const foundation::Provider<std::shared_ptr<foundation::HttpClient>> apiClientProvider;

// The transport of clients that a provider builds itself; tests override it with a FakeHttpTransport.
extern const foundation::Provider<std::shared_ptr<foundation::HttpTransport>> httpTransportProvider;

extern const foundation::Provider<std::shared_ptr<foundation::HttpClient>> cdnClientProvider;

using AuthPasswordApiFactory =
    std::function<std::shared_ptr<api::AuthPasswordApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<AuthPasswordApiFactory> authPasswordApiFactoryProvider;

// Builds the sign-in API object on a client; hosts and tests replace it to script the sign-in calls.
using AuthApiFactory = std::function<std::shared_ptr<api::AuthApi>(std::shared_ptr<foundation::HttpClient>)>;

extern const foundation::Provider<AuthApiFactory> authApiFactoryProvider;

}  // namespace halvoren
