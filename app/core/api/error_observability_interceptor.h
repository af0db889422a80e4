// ErrorObservabilityInterceptor: the API client's last interceptor. Writes an "API" breadcrumb for every
// reply and failure that reaches it and switches the client into maintenance or update-required from the
// error codes "SYSTEM.MAINTENANCE" and "SYSTEM.UPDATE_REQUIRED". It never changes what passes through.
//
//   auto interceptor = std::make_shared<ErrorObservabilityInterceptor>(breadcrumbs,
//       [maintenance](Duration wait, std::optional<QString> msg) { maintenance->enterMaintenance(wait, msg);
//       }, [maintenance] { maintenance->enterUpdateRequired(); });
//
// UI thread only; never waits. The breadcrumb text holds the method, the path without its query (its route
// template when the path carries a secret) and the status or error code — never a header.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "foundation/http/interceptor.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ErrorObservabilityInterceptor final : public foundation::Interceptor {
 public:
  using OnMaintenance = std::function<void(foundation::Duration, std::optional<QString>)>;
  using OnUpdateRequired = std::function<void()>;

  ErrorObservabilityInterceptor(std::shared_ptr<BreadcrumbBuffer> breadcrumbs, OnMaintenance onMaintenance,
                                OnUpdateRequired onUpdateRequired);

  QCoro::Task<foundation::ResponseAction> onResponse(foundation::HttpResponse response) override;
  QCoro::Task<foundation::ErrorAction> onError(foundation::HttpException error) override;

  // "GET /api/v1/chats -> 200", or "… -> no-response".
  static QString describe(const foundation::RequestOptions& request,
                          const std::optional<foundation::HttpResponse>& reply);
  // "retry-after" as whole seconds, limited only to the longest delay; 120 s when absent or unreadable.
  static foundation::Duration retryAfter(const std::optional<foundation::HttpResponse>& reply);

 private:
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs_;
  OnMaintenance onMaintenance_;
  OnUpdateRequired onUpdateRequired_;
};

}  // namespace halvoren
