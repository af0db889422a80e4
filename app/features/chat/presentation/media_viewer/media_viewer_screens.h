// Where the media viewer is reachable: registerChatMediaViewerScreens gives the route table the viewer rows
// ("/chat/:chatId/media", a question's "…/questions/:questionId/media", a storage folder's "…/view"), each
// built from its MediaViewerArgs extra, and names that extra type for the rows' guards.
//
//   registerChatMediaViewerScreens(*registry);      // start-up, with the other features
//
// The extra travels as a std::shared_ptr<const MediaViewerArgs> or a MediaViewerArgs value. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_item.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QMap>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

class AppScreenRegistry;
class MediaAuthHeaders;

HALVOREN_RUN_ONCE void registerChatMediaViewerScreens(AppScreenRegistry& registry);

std::optional<MediaViewerArgs> mediaViewerArgsOfExtra(const std::any& extra);

// The media headers of one URL for the video players: the token only for the configured REST and content
// hosts (MediaAuthHeaders decides), never for an address a payload points elsewhere.
std::function<QCoro::Task<QMap<QString, QString>>(QString url)> mediaViewerAuthHeaders(
    std::shared_ptr<MediaAuthHeaders> auth);

// The viewer over `args` with the container's media cache, image loader, video players and media headers.
QWidget* buildMediaViewerScreen(foundation::ProviderContainer& container, MediaViewerArgs args);

}  // namespace halvoren
