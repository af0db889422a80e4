#include "app/core/errors/client_report_repository.h"

#include "foundation/async/debug_print.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

foundation::Json text(const QString& value, qsizetype limit) {
  return foundation::toJson(ClientReportRepository::clamp(value, limit));
}

}  // namespace

ClientReportRepository::ClientReportRepository(std::shared_ptr<foundation::HttpClient> api,
                                               std::shared_ptr<BreadcrumbBuffer> breadcrumbs,
                                               ClientReportDevice device)
    : api_(std::move(api)), breadcrumbs_(std::move(breadcrumbs)), device_(std::move(device)) {}

QCoro::Task<> ClientReportRepository::reportUnexpected(UnexpectedUiError error, QString route) {
  // Built before the request so that the breadcrumb about the request itself is not in it.
  foundation::Json report =
      buildReport(error.code, error.message.value_or(u"Unexpected error"_s), error.requestId, route);
  return send(api_, std::move(report), error.requestId);
}

foundation::Json ClientReportRepository::buildReport(const std::optional<QString>& errorCode,
                                                     const QString& message,
                                                     const std::optional<QString>& requestId,
                                                     const QString& route) const {
  foundation::Json report = foundation::Json::object();
  report["kind"] = "UNEXPECTED_ERROR";
  report["message"] = text(message, 4000);
  if (errorCode) report["errorCode"] = text(*errorCode, 100);
  if (requestId) report["requestId"] = text(*requestId, 100);
  report["platform"] = "DESKTOP";
  report["appVersion"] = text(device_.appVersion, 50);
  if (device_.osVersion) report["osVersion"] = text(*device_.osVersion, 50);
  report["deviceModel"] = text(device_.deviceModel, 100);
  report["route"] = text(route, 200);
  foundation::Json items = foundation::Json::array();
  for (const Breadcrumb& crumb : breadcrumbs_->snapshot()) {
    foundation::Json item = foundation::Json::object();
    item["at"] = crumb.at.toUtc().toIso8601String().toStdString();
    item["category"] = text(crumb.category, 50);
    item["message"] = text(crumb.message, 500);
    items.push_back(std::move(item));
  }
  report["breadcrumbs"] = std::move(items);
  return report;
}

QCoro::Task<> ClientReportRepository::send(std::shared_ptr<foundation::HttpClient> api,
                                           foundation::Json report, std::optional<QString> requestId) {
  auto options = api->compose(u"POST"_s, u"/api/v1/client-reports"_s);
  options->body = foundation::RequestBody::fromJson(std::move(report));
  co_await api->fetch(options);
  foundation::debugPrint(u"[client-report] sent kind=UNEXPECTED_ERROR requestId="_s +
                         requestId.value_or(u"null"_s));
}

}  // namespace halvoren
