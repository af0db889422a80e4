#include "app/core/api/error_observability_interceptor.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/whole_seconds.h"
#include "foundation/async/duration_from_seconds.h"

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The path as the caller gave it, without a query string that an absolute URL may carry; the route alone
// when the path carries a secret.
QString pathOf(const foundation::RequestOptions& request) {
  if (!request.route.isEmpty()) return request.route;
  const qsizetype query = request.path.indexOf(u'?');
  return query < 0 ? request.path : request.path.left(query);
}

}  // namespace

ErrorObservabilityInterceptor::ErrorObservabilityInterceptor(std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
                                                             OnMaintenance onMaintenance,
                                                             OnUpdateRequired onUpdateRequired)
    : breadcrumbs_(std::move(breadcrumbs)),
      onMaintenance_(std::move(onMaintenance)),
      onUpdateRequired_(std::move(onUpdateRequired)) {}

QString ErrorObservabilityInterceptor::describe(const foundation::RequestOptions& request,
                                                const std::optional<foundation::HttpResponse>& reply) {
  const QString status = reply && reply->statusCode ? QString::number(*reply->statusCode) : u"no-response"_s;
  return request.method + u" "_s + pathOf(request) + u" -> "_s + status;
}

foundation::Duration ErrorObservabilityInterceptor::retryAfter(
    const std::optional<foundation::HttpResponse>& reply) {
  const auto seconds = reply ? parseWholeSeconds(reply->headers.value(u"retry-after"_s)) : std::nullopt;
  return foundation::durationFromSeconds(double(seconds.value_or(120)));
}

QCoro::Task<foundation::ResponseAction> ErrorObservabilityInterceptor::onResponse(
    foundation::HttpResponse response) {
  if (response.requestOptions) breadcrumbs_->add(u"API"_s, describe(*response.requestOptions, response));
  co_return foundation::ResponseAction::next(std::move(response));
}

QCoro::Task<foundation::ErrorAction> ErrorObservabilityInterceptor::onError(foundation::HttpException error) {
  const auto& reply = error.response();
  const auto code = extractErrorCode(reply);
  if (error.requestOptions()) {
    breadcrumbs_->add(u"API"_s, describe(*error.requestOptions(), reply) + u" "_s +
                                    code.value_or(foundation::httpErrorKindName(error.kind())));
  }
  if (code == u"SYSTEM.MAINTENANCE"_s) {
    if (onMaintenance_) onMaintenance_(retryAfter(reply), extractErrorMessage(reply));
  } else if (code == u"SYSTEM.UPDATE_REQUIRED"_s) {
    if (onUpdateRequired_) onUpdateRequired_();
  }
  co_return foundation::ErrorAction::next(std::move(error));
}

}  // namespace halvoren
