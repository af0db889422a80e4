// Where the accept-invite screen is reachable: "/i/:token" (deep links of chat invites and links inside the
// app).
//
//   registerChatAcceptInviteScreens(*registry);     // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatAcceptInviteScreens(AppScreenRegistry& registry);

}  // namespace halvoren
