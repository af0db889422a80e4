// readTeamReply: fills the fields that a group's and a ministry's record share from the server's reply: the
// id, name, viewer's role, attendance, cross-church and pin flags, member count, the leaders and responsibles,
// the description and the archive time. The feature reads its own fields after it.
//
//   SmallGroup group;
//   readTeamReply(group, reply);
//   group.address = reply.address;
//
// Team is the feature's record, Reply its generated reply model (whose `leaders` are GroupPersonSummary
// entries); the caller includes the model's header. Pure; any thread.
#pragma once

#include "app/core/teams/form/team_leader_profile.h"
#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

template <typename Team, typename Reply>
void readTeamReply(Team& team, const Reply& reply) {
  team.id = reply.id;
  team.name = reply.name;
  team.viewerRole = parseTeamViewerRole(reply.viewerRole);
  team.attendanceEnabled = reply.attendanceEnabled;
  team.isCrossChurch = reply.isCrossChurch;
  team.isPinned = reply.isPinned;
  team.memberCount = reply.memberCount;
  team.leaderUserIds = reply.leaderUserIds;
  team.responsibleUserIds = reply.responsibleUserIds;
  team.leaders.clear();
  if (reply.leaders) {
    team.leaders.reserve(reply.leaders->size());
    for (const auto& leader : *reply.leaders) team.leaders.append(TeamLeaderProfile::fromSummary(leader));
  }
  team.description = reply.description;
  team.archivedAt = reply.archivedAt;
}

}  // namespace halvoren
