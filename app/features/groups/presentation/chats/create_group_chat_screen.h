// CreateGroupChatScreen: "/groups/:groupId/chats/create" with the group as extra: a new chat for the group —
// its name, whether the creator joins it, and which of the group's people are in it (the roster without
// guests from other churches, leaders marked). The check button and "Create chat" send it; the screen then
// goes back to the group, whose chats section shows the new chat (creating at first). TeamChatCreateScreen
// holds the screen; this fills it from the group's roster, actions and texts.
//
//   auto* screen = new CreateGroupChatScreen(container, group, this);
//
// Keys: "group-chat-title", "group-chat-include-self", "chat-roster-loading", "group-chat-create-submit"
// (check), "group-chat-create-button", the picker's "pick-<userId>". A failed create keeps the name, the
// switch and the choice, and says why under the name. UI thread only; the state lives with the screen.
#pragma once

#include "app/core/teams/chats/team_chat_create_screen.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/small_group.h"

#include <QtCore/QList>

namespace halvoren {

// The people the picker offers: the roster without external guests, in roster order.
QList<PickerPerson> groupChatCandidates(const QList<GroupMember>& roster, const QString& leaderSubtitle,
                                        const QString& memberSubtitle);

class CreateGroupChatScreen : public TeamChatCreateScreen {
  Q_OBJECT

 public:
  CreateGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                        QWidget* parent = nullptr);
};

}  // namespace halvoren
