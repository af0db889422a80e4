// MaintenanceController: whether the client is blocked by server maintenance or a required update.
//
// The API client's last interceptor enters the states from error codes; the maintenance screen counts down
// the retry-after and calls probe(). Update required, once entered, lasts until restart.
//
//   auto controller = container.read(maintenanceControllerProvider.notifier());
//   controller->enterMaintenance(45s, u"Back at noon"_s);
//   bool healthy = co_await controller->probe();   // GET /api/v1/health
//
// UI thread only. probe() may outlive the controller; it then touches nothing after its request.
#pragma once

#include "app/core/errors/blocking_state.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class MaintenanceController : public foundation::StateNotifier<std::optional<BlockingState>> {
 public:
  using ClientSource = std::function<std::shared_ptr<foundation::HttpClient>()>;

  // `apiClient` is asked for the client at each probe.
  explicit MaintenanceController(ClientSource apiClient);

  // Ignored while an update is required. A retry-after of zero or less becomes 120 s, so that the
  // maintenance screen does not probe the server in a tight loop.
  void enterMaintenance(foundation::Duration retryAfter, const std::optional<QString>& message);
  void enterUpdateRequired();
  // True when the health request succeeded during maintenance (which then ends); false when not in
  // maintenance or when the request failed with an HttpException. Other failures are thrown.
  QCoro::Task<bool> probe();

 private:
  static QCoro::Task<bool> probeWith(MaintenanceController* self, foundation::LifetimeToken alive,
                                     std::shared_ptr<foundation::HttpClient> client);

  ClientSource apiClient_;
};

}  // namespace halvoren
