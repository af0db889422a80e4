// The three HTTP clients of the application and how they are built.
//
// Start-up builds the API client and its bare refresh twin once, with the identity headers and the
// interceptors in their fixed order, then overrides apiClientProvider with the API client:
//
//   auto headers = clientIdentityHeaders(versionHeader, installId);
//   auto clients = makeApiClients(env, headers, transport);
//   auto auth = std::make_shared<AuthInterceptor>(clients.api, clients.refresh, …);
//   installApiInterceptors(*clients.api, {auth, accountDeleted, authError, workspaceClaim, observability},
//   env);
//
// The bearer token goes to the environment's REST and content hosts only: installApiInterceptors adds, after
// the five, a request step that drops "Authorization" from a request to any other origin (an absolute URL
// to a foreign host).
//
// UI thread only. The clients live for the process.
#pragma once

#include "app/core/config/app_environment.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/http_transport.h"
#include "foundation/http/interceptor.h"

#include <memory>

namespace halvoren {

struct ApiClients {
  std::shared_ptr<foundation::HttpClient> api;
  // Same settings and headers, never any interceptor: token refresh must not re-enter the chain.
  std::shared_ptr<foundation::HttpClient> refresh;
};

// The five interceptors of the API client, in the order they run.
struct ApiInterceptors {
  std::shared_ptr<foundation::Interceptor> authentication;
  std::shared_ptr<foundation::Interceptor> accountDeleted;
  std::shared_ptr<foundation::Interceptor> authError;
  std::shared_ptr<foundation::Interceptor> workspaceClaim;
  std::shared_ptr<foundation::Interceptor> errorObservability;
};

// REST base URL, connect 15 s, receive 30 s, send 30 s, JSON replies decoded, `headers` on both, sent only to
// the environment's REST and content origins (never on a request or redirect hop to another origin).
ApiClients makeApiClients(const AppEnvironment& env, const foundation::HttpHeaders& headers,
                          std::shared_ptr<foundation::HttpTransport> transport);

// Replaces the client's interceptors with the five in order (null ones skipped), then the bearer host guard.
void installApiInterceptors(foundation::HttpClient& client, const ApiInterceptors& interceptors,
                            const AppEnvironment& env);

// Content-delivery base URL, connect 10 s, receive 15 s, plain-text replies, no implied content type, no
// default headers.
std::shared_ptr<foundation::HttpClient> makeCdnClient(const AppEnvironment& env,
                                                      std::shared_ptr<foundation::HttpTransport> transport);

// A QtHttpTransport on a system clock that it owns.
std::shared_ptr<foundation::HttpTransport> makeQtHttpTransport();

}  // namespace halvoren
