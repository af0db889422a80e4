// ministryChatOpenerProvider: how the ministry screens open a chat of the messenger, with what a chat row
// already knows of it (title, picture, colour seed) filling the chat's header until the chat loads.
// Start-up fills it from the chat feature; until then it pushes the chat's location (TeamChatOpener says
// more).
//
//   const MinistryChatOpener open = container.read(ministryChatOpenerProvider);
//   co_await open(this, MinistryChatOpenRequest{.chatId = 42, .title = link.title, .avatarSeedId = 42});
//
// Tests override it to see what opens. UI thread only.
#pragma once

#include "app/core/teams/chats/team_chat_opener.h"

#include "foundation/di/provider.h"

namespace halvoren {

using MinistryChatOpenRequest = TeamChatOpenRequest;
using MinistryChatOpener = TeamChatOpener;

extern const foundation::Provider<MinistryChatOpener> ministryChatOpenerProvider;

}  // namespace halvoren
