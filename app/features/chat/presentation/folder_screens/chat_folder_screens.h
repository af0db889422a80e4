// Where the folder settings screens are reachable: "/settings/chat-folders" (the folders list) and
// "/settings/chat-folders/edit" with an optional "id" (the editor).
//
//   registerChatFolderScreens(*registry);     // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatFolderScreens(AppScreenRegistry& registry);

}  // namespace halvoren
