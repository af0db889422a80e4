#include "app/features/giving/data/billing_repository.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/url_encoding.h"

namespace halvoren {

QCoro::Task<std::optional<SubscriptionBanner>> BillingRepository::fetchBanner(QString workspaceSlug) const {
  auto client = client_;
  auto options = client->compose(QStringLiteral("GET"), QStringLiteral("/api/v1/workspaces/") +
                                                            foundation::encodePathSegment(workspaceSlug) +
                                                            QStringLiteral("/billing/banner"));
  std::optional<foundation::Json> payload;
  try {
    const foundation::HttpResponse response = co_await client->fetch(options);
    const foundation::Json* body = response.data.json();
    if (body && body->is_object()) {
      const auto data = body->find("data");
      if (data != body->end()) payload = *data;
    }
  } catch (const foundation::HttpException&) {
    co_return std::nullopt;
  }
  if (!payload) co_return std::nullopt;
  co_return SubscriptionBanner::fromPayload(*payload);
}

}  // namespace halvoren
