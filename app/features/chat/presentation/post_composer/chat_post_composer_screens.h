// Where the channel post composer is reachable: "/chat/:chatId/compose-post" (the channel title as the
// route's text extra), which the chat screen of a channel pushes.
//
//   registerChatPostComposerScreens(*registry);     // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"
#include "foundation/router/route.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatPostComposerScreens(AppScreenRegistry& registry);

// The channel title a route extra carries when it is a text, else none.
std::optional<QString> channelPostTitleOfExtra(const std::any& extra);

}  // namespace halvoren
