#include "app/core/offline/connectivity_providers.h"

#include "app/core/realtime/realtime_providers.h"

namespace halvoren {

namespace {
using SocketValue = foundation::AsyncValue<CentrifugoConnectionState>;

// The socket contributes only while its state has a current value.
std::optional<CentrifugoConnectionState> socketStateOf(const SocketValue& value) {
  if (value.kind() != SocketValue::Kind::Data || !value.hasValue()) return std::nullopt;
  return *value.value();
}
}  // namespace

std::shared_ptr<ConnectivityController> buildConnectivityController(foundation::Ref& ref) {
  auto probe = ref.watch(networkInterfaceProbeProvider);
  std::optional<CentrifugoConnectionState> current;
  try {
    current = socketStateOf(ref.read(centrifugoConnectionStateProvider));
  } catch (...) {
    // A client that cannot be built (bad configuration) leaves the socket unknown: connecting.
  }
  auto controller = std::make_shared<ConnectivityController>(std::move(probe), current);
  std::weak_ptr<ConnectivityController> weak = controller;
  ref.listen(
      centrifugoConnectionStateProvider,
      [weak](const std::optional<SocketValue>&, const SocketValue& next) {
        if (auto self = weak.lock()) self->onSocketState(socketStateOf(next));
      },
      false, [](std::exception_ptr) {});
  return controller;
}

const foundation::Provider<std::shared_ptr<NetworkInterfaceProbe>> networkInterfaceProbeProvider =
    foundation::Provider<std::shared_ptr<NetworkInterfaceProbe>>::keepAlive(
        QStringLiteral("networkInterfaceProbeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<NetworkInterfaceProbe> {
          return std::make_shared<QtNetworkInterfaceProbe>();
        });

const foundation::NotifierProvider<ConnectivityController> connectivityControllerProvider =
    foundation::NotifierProvider<ConnectivityController>::keepAlive(
        QStringLiteral("connectivityControllerProvider"), buildConnectivityController);

}  // namespace halvoren
