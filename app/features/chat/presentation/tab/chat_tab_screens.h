// registerChatTabScreens: the chat screens this area builds for the app's route table — the archive
// ("/chats/archive"), the draft chat ("/chat/draft" with a Contact extra; the row itself sends other extras
// home) and the service chat redirect ("/service-chat") — and the Contact extra type the rows' guards check.
//
//   registerChatTabScreens(*registry);     // start-up, with the other features' screens
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatTabScreens(AppScreenRegistry& registry);

}  // namespace halvoren
