// BearerHostGuard: the API client's last request step; removes "Authorization" from a request whose URL is
// not on one of the trusted origins (the environment's REST and content hosts).
//
// A REST operation or a media helper may be handed an absolute URL from server data; the token must not
// follow it elsewhere. Redirects to other hosts are handled by HttpClient itself.
//
//   client.interceptors().append(std::make_shared<BearerHostGuard>(QList{QUrl(env.apiBaseUrl()),
//                                                                          QUrl(env.cdnBaseUrl())}));
//
// UI thread only; immutable after construction.
#pragma once

#include "foundation/http/interceptor.h"

#include <QtCore/QList>
#include <QtCore/QUrl>

namespace halvoren {

class BearerHostGuard final : public foundation::Interceptor {
 public:
  explicit BearerHostGuard(QList<QUrl> trustedOrigins);

  QCoro::Task<foundation::RequestAction> onRequest(
      std::shared_ptr<foundation::RequestOptions> options) override;

  // Same scheme, host (ignoring case) and port (defaults filled in) as one of the trusted origins.
  bool isTrusted(const QUrl& url) const;

 private:
  QList<QUrl> trustedOrigins_;
};

}  // namespace halvoren
