// BindGroupChatScreen: "/groups/:groupId/chats/bind" with the group as extra: the user's chats that may be
// linked to the group — group chats and channels of the chat list, never personal chats nor one already
// linked to this group (an archived link's chat included). A tap links the chat and goes back to the group;
// a refusal says why in a toast and the screen stays (TeamChatBindScreen).
//
//   auto* screen = new BindGroupChatScreen(container, group, this);
//
// Keys: the rows "bind-<chatId>", the empty text "group-chat-bind-empty". UI thread only; keeps no state of
// its own.
#pragma once

#include "app/core/teams/chats/team_chat_bind_screen.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/small_group.h"

#include <QtCore/QList>

namespace halvoren {

// The chats the screen offers, in the chat list's order.
QList<ChatListItem> bindableGroupChats(const QList<ChatListItem>& chats, const QList<GroupChatLink>& links);

class BindGroupChatScreen : public TeamChatBindScreen {
  Q_OBJECT

 public:
  BindGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                      QWidget* parent = nullptr);
};

}  // namespace halvoren
