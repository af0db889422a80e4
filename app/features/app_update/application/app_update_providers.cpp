#include "app/features/app_update/application/app_update_providers.h"

namespace halvoren {

const foundation::NotifierProvider<DismissedUpdateBanner> dismissedUpdateBannerProvider =
    foundation::NotifierProvider<DismissedUpdateBanner>::autoDispose(
        QStringLiteral("dismissedUpdateBannerProvider"), [](foundation::Ref& ref) {
          return std::make_shared<DismissedUpdateBanner>(ref.watch(updateBannerDismissalStoreProvider));
        });

const foundation::Provider<std::optional<ReleaseChannelEntry>> updateBannerReleaseProvider =
    foundation::Provider<std::optional<ReleaseChannelEntry>>::autoDispose(
        QStringLiteral("updateBannerReleaseProvider"),
        [](foundation::Ref& ref) -> std::optional<ReleaseChannelEntry> {
          const auto channel = ref.watch(currentUpdateChannelProvider);
          if (!channel) return std::nullopt;
          const auto release = ref.watch(availableUpdateReleaseProvider);
          const DismissedUpdateBannerState dismissed = ref.watch(dismissedUpdateBannerProvider);
          if (!release || !dismissed.loaded) return std::nullopt;
          if (dismissed.releaseKey == updateReleaseKey(*channel, *release)) return std::nullopt;
          return release;
        });

}  // namespace halvoren
