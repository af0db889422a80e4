// WorkspaceClaimInterceptor: the API client's fourth interceptor. A reply with "WORKSPACE.NOT_SELECTED"
// (the token claims no workspace) re-selects the active workspace once for every wave of such failures and
// repeats each failed request once.
//
//   auto interceptor = std::make_shared<WorkspaceClaimInterceptor>(apiClient, [bootstrap] {
//     return bootstrap->reclaimActiveWorkspace();   // QCoro::Task<bool>: true when claimed again
//   });
//
// UI thread only. Holds the client weakly (the client owns its interceptors). The re-selection runs under an
// AsyncMutex with a generation count, so requests that waited for a re-selection reuse its outcome.
#pragma once

#include "foundation/async/async_mutex.h"
#include "foundation/http/http_client.h"
#include "foundation/http/interceptor.h"

#include <functional>
#include <memory>

namespace halvoren {

class WorkspaceClaimInterceptor final : public foundation::Interceptor {
 public:
  using Reselect = std::function<QCoro::Task<bool>()>;

  WorkspaceClaimInterceptor(std::weak_ptr<foundation::HttpClient> client, Reselect reselectWorkspace);

  QCoro::Task<foundation::ErrorAction> onError(foundation::HttpException error) override;

  static constexpr const char* retriedMarker = "workspaceClaimRetried";

  int generation() const { return generation_; }

 private:
  QCoro::Task<bool> reselectOnce(int seenGeneration);

  std::weak_ptr<foundation::HttpClient> client_;
  Reselect reselectWorkspace_;
  foundation::AsyncMutex lock_;
  bool lastResult_ = false;
  int generation_ = 0;
};

}  // namespace halvoren
