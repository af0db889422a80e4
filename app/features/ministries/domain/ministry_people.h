// The people of a ministry as its screens list them, the team people the ministry and group screens share
// (app/core/teams/people/model):
// - MinistryMember: one person on the roster (leaders included);
// - MinistryResponsible: one person responsible for the ministry;
// - MinistryMemberCandidate: a workspace member who may be added (the add-members picker).
//
//   MinistryMember m = MinistryMember::fromResponse(reply);   // api::MinistryMemberResponse
//   for (const MinistryMember& m : roster) addRow(m.displayName(), m.isLeader);
//
// Values; any thread.
#pragma once

#include "app/core/teams/people/model/team_member.h"
#include "app/core/teams/people/model/team_member_candidate.h"
#include "app/core/teams/people/model/team_responsible.h"

namespace halvoren {

using MinistryMember = TeamMember;
using MinistryResponsible = TeamResponsible;
using MinistryMemberCandidate = TeamMemberCandidate;

}  // namespace halvoren
