// refreshGroupChatsData: what a group's chats section runs when the user comes back from one of the group's
// chats: the group's chats, its roster and the groups list are read again (in that order), as after a chat
// action, since joining or leaving the chat, or renaming it, changes all three.
//
//   co_await open(this, request);
//   if (alive) refreshGroupChatsData(container, groupId);
//
// UI thread only.
#pragma once

#include <QtCore/QtGlobal>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

void refreshGroupChatsData(foundation::ProviderContainer& container, qint64 groupId);

}  // namespace halvoren
