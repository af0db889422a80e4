// groupPublicLeaderNames: the names of a directory card's leaders as one line ("Anna Petrova, Boris"): each
// leader's first and last name when the card lists its leaders, else the leaders' first names; none when
// there are none.
//
//   if (auto names = groupPublicLeaderNames(card)) row->setText(s.groupChatsContactLeaders(*names));
//   new LeaderComposeRecipientCard(card.name, groupRecipientLeadersLine(s, card), key, parent);
//
// Pure; any thread.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class GroupsChatsStrings;

std::optional<QString> groupPublicLeaderNames(const api::GroupPublicCard& card);

// "Leaders: Anna Petrova, Boris" for the recipient card of a message to the group's leaders; none without
// leaders.
std::optional<QString> groupRecipientLeadersLine(const GroupsChatsStrings& texts,
                                                 const api::GroupPublicCard& card);

}  // namespace halvoren
