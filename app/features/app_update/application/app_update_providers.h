// Providers of the update banner: the dismissal record (its store's provider comes with it) and the release
// the banner announces. Self-update itself (the controller, the download page launcher and the AppUpdater
// behind every "Update" action) is provided by app/core/update/self_update/self_update_providers.h, which
// this header brings along.
//
//   std::optional<ReleaseChannelEntry> release = container.read(updateBannerReleaseProvider);
//   co_await container.read(dismissedUpdateBannerProvider.notifier())->dismiss(updateReleaseKey(*channel,
//   *release));
//
// UI thread only.
#pragma once

#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/update_providers.h"
#include "app/features/app_update/application/update_banner_dismissal.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::NotifierProvider<DismissedUpdateBanner> dismissedUpdateBannerProvider;

// The release the home page's banner announces: the available one, once the dismissal record has loaded and
// names another release. Without a channel nothing is read at all.
extern const foundation::Provider<std::optional<ReleaseChannelEntry>> updateBannerReleaseProvider;

}  // namespace halvoren
