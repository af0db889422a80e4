// isPrefetchAllowed: whether the autoload policy lets a prefetch request load now on a network kind.
//
//   if (!isPrefetchAllowed(policy, request, NetworkKind::wifi)) … drop it …
//
// The chat kind must be switched on (requests without one skip that check); then the mobile rule applies on
// mobile and the Wi-Fi rule otherwise: photos and voice by their flags, videos and files by their size
// limits (no limit: never; unknown size: allowed). Pure; any thread.
#pragma once

#include "app/core/storage/media_cache/media_autoload_policy.h"
#include "app/core/storage/media_cache/prefetch/media_prefetch_request.h"

namespace halvoren {

bool isPrefetchAllowed(const MediaAutoloadPolicy& policy, const MediaPrefetchRequest& request,
                       NetworkKind kind);

}  // namespace halvoren
