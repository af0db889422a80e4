// Providers of the update check: the channel of this installation, the manifest source, the controller and
// the release it found.
//
//   auto release = ref.watch(availableUpdateReleaseProvider);   // none without a channel
//   ProviderContainer c({currentUpdateChannelProvider.overrideWithValue(UpdateChannel::linuxAppImage),
//                        releaseManifestSourceProvider.overrideWithValue(fakeSource)});   // tests
//
// UI thread only; all keep-alive.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/update/release_manifest_source.h"
#include "app/core/update/update_channel.h"
#include "app/core/update/update_check_controller.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>
#include <optional>

namespace halvoren {

// None unless start-up gives the installation's channel (installedUpdateChannel); the Windows build has none.
extern const foundation::Provider<std::optional<UpdateChannel>> currentUpdateChannelProvider;

extern const foundation::Provider<std::shared_ptr<ReleaseManifestSource>> releaseManifestSourceProvider;

extern const foundation::NotifierProvider<UpdateCheckController> updateCheckControllerProvider;

extern const foundation::Provider<std::optional<ReleaseChannelEntry>> availableUpdateReleaseProvider;

}  // namespace halvoren
