// teamChatOpenerOverride: fills a team feature's chat opener (groupChatOpenerProvider,
// ministryChatOpenerProvider) with the chat screen, so that a team chat opened from its row shows what the
// row already knows of it (title, picture, colour seed) in the chat's header until the chat loads, and a
// request to replace puts the chat in place of the screen that asked. Groups and ministries open their chats
// alike; each feature's wiring names only its provider.
//
//   overrides.push_back(teamChatOpenerOverride(groupChatOpenerProvider));   // groups_chats_wiring.cpp
//
// Pure construction; the opener runs on the UI thread and must not outlive the container that built it.
#pragma once

#include "app/core/teams/chats/team_chat_opener.h"

#include "foundation/di/provider.h"

namespace halvoren {

foundation::Override teamChatOpenerOverride(const foundation::Provider<TeamChatOpener>& provider);

}  // namespace halvoren
