#include "app/core/offline/connectivity_providers.h"

#include "app/core/navigation/first_screen_content.h"
#include "app/core/realtime/realtime_providers.h"

#include "foundation/di/clock_provider.h"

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
        [](foundation::Ref& ref) -> std::shared_ptr<NetworkInterfaceProbe> {
          auto probe = std::make_shared<QtNetworkInterfaceProbe>();
          // The backend's load waits until the screen the client opened on shows its content, and a while
          // more: in a signed-in start the loop is idle now and then while that screen is built and right
          // after its frame (the other tabs are built then), and the load would take those moments from it.
          std::weak_ptr<QtNetworkInterfaceProbe> weak = probe;
          std::shared_ptr<foundation::Clock> clock = ref.read(foundation::clockProvider);
          ref.read(firstScreenContentProvider)->whenShown([weak, clock] {
            if (auto self = weak.lock()) self->loadAfter(*clock, kNetworkBackendLoadDelay);
          });
          return probe;
        });

const foundation::NotifierProvider<ConnectivityController> connectivityControllerProvider =
    foundation::NotifierProvider<ConnectivityController>::keepAlive(
        QStringLiteral("connectivityControllerProvider"), buildConnectivityController);

}  // namespace halvoren
