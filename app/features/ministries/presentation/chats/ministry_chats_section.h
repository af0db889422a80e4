// MinistryChatsSection: the "Chats" block of a ministry's page (TeamChatsSection): the ministry's live chats
// with their last message and unread count, each opening in the chat screen (the section then refreshes the
// ministry's chats, roster and the ministries list), and, for a viewer who may edit the ministry, "Create
// chat" (a new chat for the ministry or an existing one linked to it) and, on a long press of a row, the
// chat's actions: make it the main chat, unlink it, delete it for everyone. A chat the server is still
// creating reads "Creating…" until the ministry's chats provider brings its chat.
//
//   layout->addWidget(new MinistryChatsSection(container, ministry, this));
//
// Takes no space while the ministry's chats have not loaded (or failed to). Keys: "ministry-create-chat", the
// rows "ministry-chat-row-<link id>", the sheets' "ministry-chat-menu-new" / "-bind" and
// "ministry-chat-action-set-default" / "-unbind" / "-delete", the confirmations' "ministry-chat-unbind-confirm"
// / "ministry-chat-delete-confirm". UI thread only; its subscriptions end with it, and a result that arrives
// after it has gone is dropped.
#pragma once

#include "app/core/teams/chats/team_chats_section.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"

namespace halvoren {

class MinistryChatsSection : public TeamChatsSection {
  Q_OBJECT

 public:
  MinistryChatsSection(foundation::ProviderContainer& container, Ministry ministry,
                       QWidget* parent = nullptr);

  // A row's long press and a confirmed action on a link (tests run them directly).
  QCoro::Task<> showChatActions(MinistryChatLink link);
  QCoro::Task<> runChatAction(MinistryChatLink link, ChatAction action);
};

}  // namespace halvoren
