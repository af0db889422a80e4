// Providers of connectivity: the adapter probe and the controller that combines it with the realtime socket.
//
//   ConnectivityStatus now = ref.watch(connectivityControllerProvider);
//   ProviderContainer c({networkInterfaceProbeProvider.overrideWithValue(fakeProbe), …});   // tests
//
// A start-up step reads connectivityControllerProvider once so that it exists from the start; both live for
// the process. UI thread only.
#pragma once

#include "app/core/offline/connectivity_controller.h"
#include "app/core/offline/network_interface_probe.h"
#include "app/core/offline/qt_network_interface_probe.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

// How long after the first screen shows its content the system probe loads its backend.
inline constexpr foundation::Duration kNetworkBackendLoadDelay{std::chrono::seconds(1)};
// The system probe (QtNetworkInterfaceProbe); it loads its backend kNetworkBackendLoadDelay after the first
// screen shows its content (FirstScreenContent).
extern const foundation::Provider<std::shared_ptr<NetworkInterfaceProbe>> networkInterfaceProbeProvider;

std::shared_ptr<ConnectivityController> buildConnectivityController(foundation::Ref& ref);
extern const foundation::NotifierProvider<ConnectivityController> connectivityControllerProvider;

}  // namespace halvoren
