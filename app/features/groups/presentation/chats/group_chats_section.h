// The "Chats" section of a group's page (TeamChatsSection): the group's chats with their unread counts, each
// opening in the chat screen, and, for those who may edit the group, the actions that create a new chat for
// the group or link an existing one, and (long press on a row) make a chat the main one, unlink it or delete
// it for everyone. The section keeps its own list fresh while chats the server is still creating become ready.
//
//   layout->addWidget(buildGroupChatsSection(container, group, this));
//
// Takes no space while the group's chats have not loaded (or failed to). Keys: "group-create-chat", the
// rows "group-chat-row-<link id>", the sheets' "group-chat-menu-new" / "-bind" and
// "group-chat-action-set-default" / "-unbind" / "-delete". UI thread only. The returned widget is owned by
// `parent`; its subscriptions and polling end with it, and a result that arrives after it has gone is dropped.
#pragma once

#include "app/core/teams/chats/team_chats_section.h"
#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/small_group.h"

namespace halvoren {

QWidget* buildGroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                QWidget* parent);

class GroupChatsSection : public TeamChatsSection {
  Q_OBJECT

 public:
  GroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group, QWidget* parent = nullptr);

  QCoro::Task<> showChatActions(GroupChatLink link);
  QCoro::Task<> runChatAction(GroupChatLink link, ChatAction action);
};

}  // namespace halvoren
