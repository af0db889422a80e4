// registerChatChannelInfoScreens: gives the route table a channel's information ("/chat/:chatId/channel"),
// its subscribers ("/chat/:chatId/subscribers") and the channels available to join ("/channels/available").
//
//   registerChatChannelInfoScreens(*registry);         // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatChannelInfoScreens(AppScreenRegistry& registry);

}  // namespace halvoren
