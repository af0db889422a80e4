// CreateMinistryChatScreen: "/ministries/:ministryId/chats/create" with the ministry as extra: a new chat for
// the ministry — its name, whether the creator joins it, and which of the ministry's people are in it (the
// roster without guests from other churches, leaders marked). The check button and "Create chat" send it; the
// screen then goes back to the ministry, whose chats section shows the new chat (creating at first).
// TeamChatCreateScreen holds the screen; this fills it from the ministry's roster, actions and texts.
//
//   auto* screen = new CreateMinistryChatScreen(container, ministry, this);
//
// Keys: "ministry-chat-title", "ministry-chat-include-self" (the row; its compact switch "-switch"),
// "chat-roster-loading", "ministry-chat-create-submit" (check), "ministry-chat-create-button", the picker's
// "pick-<userId>". A failed create keeps the name, the switch and the choice, and says why under the name. UI
// thread only; the state lives with the screen.
#pragma once

#include "app/core/teams/chats/team_chat_create_screen.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include <QtCore/QList>

namespace halvoren {

// The people the picker offers: the roster without external guests, in roster order; a person without a
// name is called `unnamed`.
QList<PickerPerson> ministryChatCandidates(const QList<MinistryMember>& roster, const QString& leaderSubtitle,
                                           const QString& memberSubtitle, const QString& unnamed);

class CreateMinistryChatScreen : public TeamChatCreateScreen {
  Q_OBJECT

 public:
  CreateMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                           QWidget* parent = nullptr);
};

}  // namespace halvoren
