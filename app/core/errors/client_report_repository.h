// ClientReportRepository: sends a client error report — the unexpected error, where it happened, this device
// and the newest breadcrumbs — to POST /api/v1/client-reports, when the user asks for it.
//
//   auto repo = container.read(clientReportRepositoryProvider);
//   co_await repo->reportUnexpected(error, u"/chats/42"_s);    // throws what failed; nothing is retried
//
// The device facts come in as values (ClientReportDevice) that start-up settles from the device identity
// and the package information. UI thread only; holds nothing but its inputs. A running report keeps the
// client and the buffer alive by itself.
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/ui_error.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

struct ClientReportDevice {
  // The package version, "+", the build number.
  QString appVersion;
  QString deviceModel;
  std::optional<QString> osVersion;
  bool operator==(const ClientReportDevice&) const = default;
};

class ClientReportRepository {
 public:
  ClientReportRepository(std::shared_ptr<foundation::HttpClient> api,
                         std::shared_ptr<BreadcrumbBuffer> breadcrumbs, ClientReportDevice device);

  QCoro::Task<> reportUnexpected(UnexpectedUiError error, QString route);

  // The report body as sent: every text cut to its limit in UTF-16 code units.
  foundation::Json buildReport(const std::optional<QString>& errorCode, const QString& message,
                               const std::optional<QString>& requestId, const QString& route) const;

  static QString clamp(const QString& text, qsizetype limit) { return text.left(limit); }

 private:
  static QCoro::Task<> send(std::shared_ptr<foundation::HttpClient> api, foundation::Json report,
                            std::optional<QString> requestId);

  std::shared_ptr<foundation::HttpClient> api_;
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs_;
  ClientReportDevice device_;
};

}  // namespace halvoren
