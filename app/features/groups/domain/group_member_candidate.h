// GroupMemberCandidate: a workspace member who may be added to a group (the add-members picker): the team
// candidate the group and ministry screens share (app/core/teams/people/model/team_member_candidate.h).
//
//   GroupMemberCandidate c = GroupMemberCandidate::fromResponse(reply);   // api::GroupMemberCandidateResponse
//
// A value; any thread.
#pragma once

#include "app/core/teams/people/model/team_member_candidate.h"

namespace halvoren {

using GroupMemberCandidate = TeamMemberCandidate;

}  // namespace halvoren
