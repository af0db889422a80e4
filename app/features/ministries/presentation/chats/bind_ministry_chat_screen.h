// BindMinistryChatScreen: "/ministries/:ministryId/chats/bind" with the ministry as extra: the user's chats
// that may be linked to the ministry — chats of the chat list that are not personal and not already linked
// to this ministry (an archived link's chat included). A tap links the chat and goes back to the ministry; a
// refusal says why in a toast and the screen stays (TeamChatBindScreen).
//
//   auto* screen = new BindMinistryChatScreen(container, ministry, this);
//
// Keys: the rows "bind-<chatId>", the empty text "ministry-chat-bind-empty". UI thread only; keeps no state of
// its own.
#pragma once

#include "app/core/teams/chats/team_chat_bind_screen.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

#include <QtCore/QList>

namespace halvoren {

// The chats the screen offers, in the chat list's order.
QList<ChatListItem> bindableMinistryChats(const QList<ChatListItem>& chats,
                                          const QList<MinistryChatLink>& links);

class BindMinistryChatScreen : public TeamChatBindScreen {
  Q_OBJECT

 public:
  BindMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                         QWidget* parent = nullptr);
};

}  // namespace halvoren
