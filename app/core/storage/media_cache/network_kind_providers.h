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

extern const foundation::Provider<std::shared_ptr<NetworkKindProbe>> networkKindProbeProvider;

extern const foundation::StreamProvider<NetworkKind> networkKindProvider;

}  // namespace halvoren
