// BillingRepository: the subscription banner of a workspace (GET /api/v1/workspaces/{slug}/billing/banner,
// the slug percent-encoded as one segment), read as untyped JSON: the body's "data" is the payload.
//
//   std::optional<SubscriptionBanner> banner = co_await repository->fetchBanner(u"grace"_s);
//
// Any failure of the HTTP client (error status, no network, time-out) answers none, as does a body that is
// no object or a payload without a title and a text; other exceptions reach the caller. Holds only the
// client; UI thread only.
#pragma once

#include "app/features/giving/domain/subscription_banner.h"
#include "foundation/http/http_client.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

class BillingRepository {
 public:
  explicit BillingRepository(std::shared_ptr<foundation::HttpClient> client) : client_(std::move(client)) {}

  QCoro::Task<std::optional<SubscriptionBanner>> fetchBanner(QString workspaceSlug) const;

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

}  // namespace halvoren
