// mediaCacheSizeProvider: how many bytes the media cache of this device holds for each kind of media (and
// the avatars), measured by the janitor when first watched; invalidate it to measure again.
//
//   scope_.watch(mediaCacheSizeProvider, [this](const auto& v) { render(v); });
//   container.invalidate(mediaCacheSizeProvider);   // after a clear
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/core/storage/media_cache/media_cache_janitor.h"

#include "foundation/di/future_provider.h"

namespace halvoren {

extern const foundation::FutureProvider<MediaCacheBreakdown> mediaCacheSizeProvider;

}  // namespace halvoren
