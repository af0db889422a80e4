// registerChatChannelInfoScreens: gives the route table a channel's information ("/chat/:chatId/channel"),
// its subscribers ("/chat/:chatId/subscribers") and the channels available to join ("/channels/available").
//
//   registerChatChannelInfoScreens(*registry);         // start-up, with the other features
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerChatChannelInfoScreens(AppScreenRegistry& registry);

}  // namespace halvoren
