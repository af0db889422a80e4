// Providers of the update check: the channel of this installation, the manifest source, the controller and
// the release it found.
//
//   auto release = ref.watch(availableUpdateReleaseProvider);   // none in this build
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

// The Windows build has no channel that can update itself; a build for another platform overrides this.
inline const auto currentUpdateChannelProvider =
    foundation::Provider<std::optional<UpdateChannel>>::keepAlive(
        QStringLiteral("currentUpdateChannelProvider"),
        [](foundation::Ref&) { return std::optional<UpdateChannel>(); });

inline const auto releaseManifestSourceProvider =
    foundation::Provider<std::shared_ptr<ReleaseManifestSource>>::keepAlive(
        QStringLiteral("releaseManifestSourceProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<ReleaseManifestSource> {
          return std::make_shared<CdnReleaseManifestSource>(ref.watch(cdnClientProvider));
        });

inline const auto updateCheckControllerProvider =
    foundation::NotifierProvider<UpdateCheckController>::keepAlive(
        QStringLiteral("updateCheckControllerProvider"));

inline const auto availableUpdateReleaseProvider =
    foundation::Provider<std::optional<ReleaseChannelEntry>>::keepAlive(
        QStringLiteral("availableUpdateReleaseProvider"),
        [](foundation::Ref& ref) -> std::optional<ReleaseChannelEntry> {
          if (!ref.watch(currentUpdateChannelProvider)) return std::nullopt;
          const UpdateCheckState state = ref.watch(updateCheckControllerProvider);
          if (!state.result || state.result->kind != UpdateCheckKind::available) return std::nullopt;
          return state.result->release;
        });

}  // namespace halvoren
