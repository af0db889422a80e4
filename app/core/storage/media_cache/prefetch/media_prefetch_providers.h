// mediaPrefetchCoordinatorProvider: the prefetcher of the running client, built with its readers — the
// foreground flag, the network kind (Wi-Fi while none is known), the autoload policy, the media cache and the
// janitor's trim. It kicks the drain when the application returns to the foreground and when the network
// kind becomes anything but offline; the coordinator is disposed with the provider.
//
//   container.read(mediaPrefetchCoordinatorProvider)->enqueueAll(requests);
//   co_await resetMediaPrefetchForLogout(container);     // the session reset's step
//
// The foreground flag is the app lifecycle's appResumedProvider. Keep-alive; UI thread only.
#pragma once

#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_coordinator.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

std::shared_ptr<MediaPrefetchCoordinator> makeMediaPrefetchCoordinator(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<MediaPrefetchCoordinator>> mediaPrefetchCoordinatorProvider;

// `resetForLogout` of the coordinator, for the session reset.
void resetMediaPrefetchForLogout(foundation::ProviderContainer& container);

}  // namespace halvoren
