// ConnectivityController: derives the ConnectivityStatus from the network adapter and the realtime socket.
//
//   ref.listen(connectivityControllerProvider, [](const auto& previous, ConnectivityStatus next) {
//     if (next == ConnectivityStatus::online && previous != ConnectivityStatus::online) loop->pokeNow();
//   });
//
// offline while the probe says no interface (whatever the socket does); otherwise online exactly while the
// socket is connected. Before the probe's first answer an interface is assumed, so the first status is
// connecting or online. A failing probe counts as having a network. Notifies only on a change. Lives for
// the process. UI thread only.
#pragma once

#include "app/core/offline/connectivity_status.h"
#include "app/core/offline/network_interface_probe.h"
#include "app/core/realtime/centrifugo_connection_state.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <optional>

namespace halvoren {

class ConnectivityController : public foundation::StateNotifier<ConnectivityStatus> {
 public:
  // Subscribes to the probe's changes and asks it once; `socketState` is the socket's current state, none
  // while it is unknown.
  ConnectivityController(std::shared_ptr<NetworkInterfaceProbe> probe,
                         std::optional<CentrifugoConnectionState> socketState);

  // A new value of the realtime connection state; none while it is loading or failed.
  void onSocketState(std::optional<CentrifugoConnectionState> socketState);
  // An answer or change report of the probe.
  void onInterface(bool hasInterface);

  bool hasInterface() const { return hasInterface_; }

 protected:
  void onDispose() override { interfaceSubscription_.cancel(); }

 private:
  static ConnectivityStatus derive(bool hasInterface, std::optional<CentrifugoConnectionState> socketState);
  static QCoro::Task<> askProbe(ConnectivityController* self, foundation::LifetimeToken alive,
                                std::shared_ptr<NetworkInterfaceProbe> probe);

  std::shared_ptr<NetworkInterfaceProbe> probe_;
  foundation::Subscription interfaceSubscription_;
  bool hasInterface_ = true;
  std::optional<CentrifugoConnectionState> socketState_;
};

}  // namespace halvoren
