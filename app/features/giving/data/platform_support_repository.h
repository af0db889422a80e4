// PlatformSupportRepository: whether contributions to the platform itself are enabled (the public
// GET /api/v1/public/support/platform): true only when the body's "data" object holds
// "platformContributionEnabled" as the boolean true.
//
//   const bool offered = co_await repository->fetchPlatformContributionEnabled();
//
// Every other reply, and any failure of the HTTP client, answers false. Holds only the client; UI thread only.
#pragma once

#include "foundation/http/http_client.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class PlatformSupportRepository {
 public:
  explicit PlatformSupportRepository(std::shared_ptr<foundation::HttpClient> client)
      : client_(std::move(client)) {}

  QCoro::Task<bool> fetchPlatformContributionEnabled() const;

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

}  // namespace halvoren
