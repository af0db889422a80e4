// GroupContactLeaderScreen: "/groups/directory/:groupId/contact", a first message to a group's leaders: the
// team contact screen (app/core/teams/people) with the group's card when the route brought it, the group's
// leader contact controller, texts and keys. The chat the message landed in then takes this screen's place;
// a refusal shows its reason's text under the field and as a toast, and the text stays for another try.
//
//   auto* screen = new GroupContactLeaderScreen(container, groupId, card, this);   // card may be null
//
// Keys: "groups-directory-contact-body", "-recipient-name", "-message", "-error", "-send". UI thread only;
// a reply that comes after the screen has gone opens nothing.
#pragma once

#include "app/core/teams/people/team_contact_leaders_screen.h"
#include "halvoren_api/model/groups_models.h"

#include <exception>
#include <memory>

namespace halvoren {

class GroupsChatsStrings;

// The text of a failed send: the reason's own text for a directory refusal (unknown: the server's message,
// else the generic one), the generic "Couldn't send the message" for anything else.
QString groupContactLeaderErrorText(const GroupsChatsStrings& texts, const std::exception_ptr& failure);

class GroupContactLeaderScreen : public TeamContactLeadersScreen {
  Q_OBJECT

 public:
  GroupContactLeaderScreen(foundation::ProviderContainer& container, qint64 groupId,
                           std::shared_ptr<const api::GroupPublicCard> card, QWidget* parent = nullptr);
};

}  // namespace halvoren
