// registerChatGroupInfoScreens: gives the route table the screens of a group chat's information
// ("/chat/:chatId/info"), adding participants ("/chat/:chatId/info/add") and a participant's capabilities
// ("/chat/:chatId/participants/:userId/capabilities"), each built from the path's integer ids.
//
//   registerChatGroupInfoScreens(*registry);           // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatGroupInfoScreens(AppScreenRegistry& registry);

}  // namespace halvoren
