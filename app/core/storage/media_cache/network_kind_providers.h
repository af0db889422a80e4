// networkKindProbeProvider and networkKindProvider: the system's network kind for the prefetcher and the
// settings screens.
//
//   container.read(networkKindProvider);   // AsyncValue<NetworkKind>: currentKind() first, then every change
//
// Tests override networkKindProbeProvider with a FakeNetworkKindProbe. Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/media_cache/qt_network_kind_probe.h"

#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <memory>

namespace halvoren {

inline const auto networkKindProbeProvider =
    foundation::Provider<std::shared_ptr<NetworkKindProbe>>::keepAlive(
        QStringLiteral("networkKindProbeProvider"),
        [](foundation::Ref&) -> std::shared_ptr<NetworkKindProbe> {
          return std::make_shared<QtNetworkKindProbe>();
        });

inline const auto networkKindProvider = foundation::StreamProvider<NetworkKind>::keepAlive(
    QStringLiteral("networkKindProvider"),
    [](foundation::Ref& ref) { return networkKindStream(ref.watch(networkKindProbeProvider)); });

}  // namespace halvoren
