// groupChatOpenerProvider: how the groups screens open a chat of the messenger — a group's chat from its row
// (with what the row already knows of it) and the chat that a message to leaders landed in (replacing the
// screen that sent it). Start-up fills it from the chat feature; until then it pushes the chat's location
// (TeamChatOpener says more).
//
//   GroupChatOpener open = container.read(groupChatOpenerProvider);
//   co_await open(this, GroupChatOpenRequest{.chatId = 42, .title = link.title, .avatarSeedId = 42});
//
// Tests override it to see what opens. UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_opener.h"

#include "foundation/di/provider.h"

namespace halvoren {

using GroupChatOpenRequest = TeamChatOpenRequest;
using GroupChatOpener = TeamChatOpener;

extern const foundation::Provider<GroupChatOpener> groupChatOpenerProvider;

}  // namespace halvoren
