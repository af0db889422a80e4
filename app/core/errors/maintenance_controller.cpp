#include "app/core/errors/maintenance_controller.h"

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

MaintenanceController::MaintenanceController(ClientSource apiClient)
    : StateNotifier(std::nullopt), apiClient_(std::move(apiClient)) {}

void MaintenanceController::enterMaintenance(foundation::Duration retryAfter,
                                             const std::optional<QString>& message) {
  if (state() && state()->kind == BlockingKind::updateRequired) return;
  std::optional<QString> shown;
  if (message) {
    const QString trimmed = message->trimmed();
    if (!trimmed.isEmpty() && trimmed != u"Идут технические работы. Попробуйте позже."_s) shown = trimmed;
  }
  if (retryAfter <= foundation::Duration::zero()) retryAfter = std::chrono::seconds(120);
  setState(BlockingState{BlockingKind::maintenance, retryAfter, shown});
}

void MaintenanceController::enterUpdateRequired() {
  setState(BlockingState{BlockingKind::updateRequired, foundation::Duration::zero(), std::nullopt});
}

QCoro::Task<bool> MaintenanceController::probe() {
  if (!state() || state()->kind != BlockingKind::maintenance)
    return []() -> QCoro::Task<bool> { co_return false; }();
  return probeWith(this, lifetimeToken(), apiClient_());
}

QCoro::Task<bool> MaintenanceController::probeWith(MaintenanceController* self,
                                                   foundation::LifetimeToken alive,
                                                   std::shared_ptr<foundation::HttpClient> client) {
  bool healthy = false;
  try {
    co_await client->fetch(client->compose(u"GET"_s, u"/api/v1/health"_s));
    healthy = true;
  } catch (const foundation::HttpException&) {
    healthy = false;
  }
  if (!alive || !healthy) co_return false;
  if (self->state() && self->state()->kind == BlockingKind::maintenance) self->setState(std::nullopt);
  co_return true;
}

}  // namespace halvoren
