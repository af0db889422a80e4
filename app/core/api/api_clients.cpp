#include "app/core/api/api_clients.h"

#include "app/core/api/bearer_host_guard.h"
#include "app/core/api/client_identity_headers.h"
#include "foundation/async/clock.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/qt_http_transport.h"

#include <chrono>

namespace halvoren {

using namespace std::chrono_literals;

namespace {

foundation::BaseOptions apiBaseOptions(const AppEnvironment& env, const foundation::HttpHeaders& headers,
                                       std::shared_ptr<foundation::WorkerPool> replyWorkers) {
  foundation::BaseOptions base;
  base.baseUrl = env.apiBaseUrl();
  base.connectTimeout = 15s;
  base.receiveTimeout = 30s;
  base.sendTimeout = 30s;
  base.headers = headers;
  base.responseType = foundation::ResponseType::json;
  // The default headers name this installation: they go to the configured hosts only, also across redirects
  // and to absolute URLs that came from server data. The names are bound before their values are known: an
  // install id that arrives after start-up is set on the clients later and must be held back just the same.
  base.originBoundHeaders = clientIdentityHeaderNames();
  for (const QString& name : headers.names()) {
    if (!base.originBoundHeaders.contains(name, Qt::CaseInsensitive)) base.originBoundHeaders.append(name);
  }
  base.trustedOrigins = {QUrl(env.apiBaseUrl()), QUrl(env.cdnBaseUrl())};
  base.replyWorkers = std::move(replyWorkers);
  return base;
}

// Owns the clock its transport runs on.
struct OwnedQtTransport {
  foundation::SystemClock clock;
  foundation::QtHttpTransport transport{clock};
};

}  // namespace

ApiClients makeApiClients(const AppEnvironment& env, const foundation::HttpHeaders& headers,
                          std::shared_ptr<foundation::HttpTransport> transport) {
  // Large replies of both clients are read on two shared workers.
  auto replyWorkers = std::make_shared<foundation::WorkerPool>(2);
  return ApiClients{
      std::make_shared<foundation::HttpClient>(apiBaseOptions(env, headers, replyWorkers), transport),
      std::make_shared<foundation::HttpClient>(apiBaseOptions(env, headers, replyWorkers), transport)};
}

void installApiInterceptors(foundation::HttpClient& client, const ApiInterceptors& interceptors,
                            const AppEnvironment& env) {
  auto& installed = client.interceptors();
  installed.clear();
  for (const auto& interceptor :
       {interceptors.authentication, interceptors.accountDeleted, interceptors.authError,
        interceptors.workspaceClaim, interceptors.errorObservability}) {
    if (interceptor) installed.append(interceptor);
  }
  installed.append(
      std::make_shared<BearerHostGuard>(QList<QUrl>{QUrl(env.apiBaseUrl()), QUrl(env.cdnBaseUrl())}));
}

std::shared_ptr<foundation::HttpClient> makeCdnClient(const AppEnvironment& env,
                                                      std::shared_ptr<foundation::HttpTransport> transport) {
  foundation::BaseOptions base;
  base.baseUrl = env.cdnBaseUrl();
  base.connectTimeout = 10s;
  base.receiveTimeout = 15s;
  base.responseType = foundation::ResponseType::plain;
  base.implyContentType = false;
  return std::make_shared<foundation::HttpClient>(base, std::move(transport));
}

std::shared_ptr<foundation::HttpTransport> makeQtHttpTransport() {
  auto owned = std::make_shared<OwnedQtTransport>();
  return std::shared_ptr<foundation::HttpTransport>(owned, &owned->transport);
}

}  // namespace halvoren
