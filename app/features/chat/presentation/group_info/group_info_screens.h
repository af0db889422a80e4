// registerChatGroupInfoScreens: gives the route table the screens of a group chat's information
// ("/chat/:chatId/info"), adding participants ("/chat/:chatId/info/add") and a participant's capabilities
// ("/chat/:chatId/participants/:userId/capabilities"), each built from the path's integer ids.
//
//   registerChatGroupInfoScreens(*registry);           // start-up, with the other features
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerChatGroupInfoScreens(AppScreenRegistry& registry);

}  // namespace halvoren
