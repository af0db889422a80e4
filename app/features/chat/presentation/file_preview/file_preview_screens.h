// Where the file preview is reachable: registerChatFilePreviewScreens gives the route table the preview rows
// ("/chat/:chatId/file", a question's "…/questions/:questionId/file", a storage folder's "…/preview"), each
// built from its FilePreviewArgs extra over the media cache, and names that extra type for the rows' guards.
// A video plays through the host `videoHosts` makes (the media viewer's, which this module cannot reach).
//
//   registerChatFilePreviewScreens(*registry, viewerVideoPreviewHost);   // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

#include <functional>
#include <memory>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

class AppScreenRegistry;
class VideoPreviewHost;

using VideoPreviewHosts = std::function<std::shared_ptr<VideoPreviewHost>(foundation::ProviderContainer&)>;

HALVOREN_RUN_ONCE void registerChatFilePreviewScreens(AppScreenRegistry& registry,
                                                      VideoPreviewHosts videoHosts);

}  // namespace halvoren
