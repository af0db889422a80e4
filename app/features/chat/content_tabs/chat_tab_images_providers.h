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

inline const auto chatTabImagesProvider = foundation::Provider<std::shared_ptr<BubbleImageSource>>::keepAlive(
    QStringLiteral("chatTabImagesProvider"),
    [](foundation::Ref&) { return std::shared_ptr<BubbleImageSource>(); });

}  // namespace halvoren
