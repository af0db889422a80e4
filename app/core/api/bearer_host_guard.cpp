#include "app/core/api/bearer_host_guard.h"

#include "foundation/http/url_origin.h"

namespace halvoren {

BearerHostGuard::BearerHostGuard(QList<QUrl> trustedOrigins) : trustedOrigins_(std::move(trustedOrigins)) {}

QCoro::Task<foundation::RequestAction> BearerHostGuard::onRequest(
    std::shared_ptr<foundation::RequestOptions> options) {
  if (options->headers.contains(QStringLiteral("Authorization")) && !isTrusted(options->uri())) {
    options->headers.remove(QStringLiteral("Authorization"));
  }
  co_return foundation::RequestAction::next(std::move(options));
}

bool BearerHostGuard::isTrusted(const QUrl& url) const {
  for (const QUrl& origin : trustedOrigins_) {
    if (foundation::isSameOrigin(origin, url)) return true;
  }
  return false;
}

}  // namespace halvoren
