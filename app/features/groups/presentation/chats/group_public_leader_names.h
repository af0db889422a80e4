// groupPublicLeaderNames: the names of a directory card's leaders ({"Anna Petrova", "Boris"}): each leader's
// first and last name when the card lists its leaders, else the leaders' first names; empty when there are
// none. A line shows them through a catalogue argument of kind "names" or receivedRuns, each a run of its own.
//
//   row->setText(s.groupChatsContactLeaders(groupPublicLeaderNames(card)));
//   new LeaderComposeRecipientCard(card.name, groupRecipientLeadersLine(s, card), key, parent);
//
// Pure; any thread.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

class GroupsChatsStrings;

QStringList groupPublicLeaderNames(const api::GroupPublicCard& card);

// "Leaders: Anna Petrova, Boris" for the recipient card of a message to the group's leaders; none without
// leaders.
std::optional<QString> groupRecipientLeadersLine(const GroupsChatsStrings& texts,
                                                 const api::GroupPublicCard& card);

}  // namespace halvoren
