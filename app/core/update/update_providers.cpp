#include "app/core/update/update_providers.h"

namespace halvoren {

const foundation::Provider<std::optional<UpdateChannel>> currentUpdateChannelProvider =
    foundation::Provider<std::optional<UpdateChannel>>::keepAlive(
        QStringLiteral("currentUpdateChannelProvider"),
        [](foundation::Ref&) { return std::optional<UpdateChannel>(); });

const foundation::Provider<std::shared_ptr<ReleaseManifestSource>> releaseManifestSourceProvider =
    foundation::Provider<std::shared_ptr<ReleaseManifestSource>>::keepAlive(
        QStringLiteral("releaseManifestSourceProvider"),
        [](foundation::Ref& ref) -> std::shared_ptr<ReleaseManifestSource> {
          return std::make_shared<CdnReleaseManifestSource>(ref.watch(cdnClientProvider));
        });

const foundation::NotifierProvider<UpdateCheckController> updateCheckControllerProvider =
    foundation::NotifierProvider<UpdateCheckController>::keepAlive(
        QStringLiteral("updateCheckControllerProvider"));

const foundation::Provider<std::optional<ReleaseChannelEntry>> availableUpdateReleaseProvider =
    foundation::Provider<std::optional<ReleaseChannelEntry>>::keepAlive(
        QStringLiteral("availableUpdateReleaseProvider"),
        [](foundation::Ref& ref) -> std::optional<ReleaseChannelEntry> {
          if (!ref.watch(currentUpdateChannelProvider)) return std::nullopt;
          const UpdateCheckState state = ref.watch(updateCheckControllerProvider);
          if (!state.result || state.result->kind != UpdateCheckKind::available) return std::nullopt;
          return state.result->release;
        });

}  // namespace halvoren
