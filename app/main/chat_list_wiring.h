// Where the chat list meets the areas that were waiting for it: the notification services read its rows and
// the chat repository's unread sources, the home shell its badge, its "any chat besides saved messages" fact
// and its error, the profile-change listener patches the cached rows' people through it; and the sign-out
// empties the chat read marks and the chat-to-workspace map.
//
//   overrides = chatListOverrides();                        // part of the start-up overrides
//   registerChatListResetSteps(registry);                   // with the other session reset steps
//
// The list runs only while someone is signed in; signed out, every source gives its neutral value. UI
// thread only.
#pragma once

#include "app/core/session/session_reset_registry.h"

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> chatListOverrides();
void registerChatListResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
