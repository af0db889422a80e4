#include "app/core/offline/connectivity_controller.h"

#include "foundation/async/spawn.h"

namespace halvoren {

ConnectivityController::ConnectivityController(std::shared_ptr<NetworkInterfaceProbe> probe,
                                               std::optional<CentrifugoConnectionState> socketState)
    : StateNotifier(derive(true, socketState)), probe_(std::move(probe)), socketState_(socketState) {
  interfaceSubscription_ =
      probe_->onChange().listen([this](bool up) { onInterface(up); }, [](std::exception_ptr) {});
  foundation::spawn(askProbe(this, lifetimeToken(), probe_), QStringLiteral("[connectivity]"));
}

ConnectivityStatus ConnectivityController::derive(bool hasInterface,
                                                  std::optional<CentrifugoConnectionState> socketState) {
  if (!hasInterface) return ConnectivityStatus::offline;
  return socketState == CentrifugoConnectionState::connected ? ConnectivityStatus::online
                                                             : ConnectivityStatus::connecting;
}

void ConnectivityController::onSocketState(std::optional<CentrifugoConnectionState> socketState) {
  socketState_ = socketState;
  setState(derive(hasInterface_, socketState_));
}

void ConnectivityController::onInterface(bool hasInterface) {
  if (hasInterface == hasInterface_) return;
  hasInterface_ = hasInterface;
  setState(derive(hasInterface_, socketState_));
}

QCoro::Task<> ConnectivityController::askProbe(ConnectivityController* self, foundation::LifetimeToken alive,
                                               std::shared_ptr<NetworkInterfaceProbe> probe) {
  bool up = true;  // a system that cannot answer counts as having a network
  try {
    up = co_await probe->isOnline();
  } catch (...) {
  }
  if (!alive) co_return;
  self->onInterface(up);
}

}  // namespace halvoren
