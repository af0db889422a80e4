// GroupMember: one person on a group's roster (leaders included), as the members screens list them: the
// team member the group and ministry screens share (app/core/teams/people/model/team_member.h).
//
//   GroupMember m = GroupMember::fromResponse(reply);   // api::GroupMemberResponse
//   for (const GroupMember& m : roster) addRow(m.displayName(), m.isLeader);
//
// A value; any thread.
#pragma once

#include "app/core/teams/people/model/team_member.h"

namespace halvoren {

using GroupMember = TeamMember;

}  // namespace halvoren
