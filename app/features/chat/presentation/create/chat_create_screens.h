// Where the create screens are reachable: "/channel/create" and "/group/create", which the compose sheet of
// the chats tab pushes.
//
//   registerChatCreateScreens(*registry);     // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatCreateScreens(AppScreenRegistry& registry);

}  // namespace halvoren
