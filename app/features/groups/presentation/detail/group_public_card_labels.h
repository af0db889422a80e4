// The one-line labels of a public group card, shared by the map's group sheet and the public group pages.
// Each gives none when the card has nothing to say.
//
//   groupPublicDistanceLabel(card, GroupsMapStrings::of(this));   // 2.345 -> "2.3 km", 0.04 -> "0.0 km"
//   groupPublicScheduleLabel(card, GroupsStrings::of(this));      // day 3 at "19:00" -> "Wed · 19:00"
//   groupPublicMetroLabel(card);         // the nearest station's name, else the free-text metro
//   groupPublicLeaderNames(card);        // {"Anna Petrova", "Boris"} (chats/group_public_leader_names.h)
//   groupPublicLeaderLine(card);         // "Anna Petrova, Boris", each name a run of its own
//   groupPublicLeadersLabel(card, t);    // "Leaders: Anna Petrova, Boris"
//
// Pure; any thread (the catalogue is immutable).
#pragma once

#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/l10n/groups_map_strings.h"
#include "app/l10n/groups_strings.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class AppLocalizations;
class GroupsStrings;

// The short weekday and the meeting time of any group ("Wed · 19:00", "Wed"); none without a known weekday.
std::optional<QString> groupScheduleLabel(std::optional<qint64> dayOfWeek,
                                          const std::optional<QString>& meetingTime,
                                          const GroupsStrings& strings);

std::optional<QString> groupPublicDistanceLabel(const api::GroupPublicCard& card, const GroupsMapStrings& t);
std::optional<QString> groupPublicScheduleLabel(const api::GroupPublicCard& card, const GroupsStrings& t);
std::optional<QString> groupPublicMetroLabel(const api::GroupPublicCard& card);
std::optional<QString> groupPublicLeaderLine(const api::GroupPublicCard& card);
std::optional<QString> groupPublicLeadersLabel(const api::GroupPublicCard& card, const GroupsMapStrings& t);

}  // namespace halvoren
