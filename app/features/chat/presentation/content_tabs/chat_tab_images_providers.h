// chatTabImagesProvider: where the media tiles of a chat's content tabs get their pictures. None by default
// (the tiles keep their placeholders); the running client supplies the media cache's source.
//
//   overrides.push_back(chatTabImagesProvider.overrideWith(buildMediaCacheTabImages));
//   deps.images = container.read(chatTabImagesProvider);
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/bubble_image_source.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<BubbleImageSource>> chatTabImagesProvider;

}  // namespace halvoren
