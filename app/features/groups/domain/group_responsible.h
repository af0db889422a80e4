// GroupResponsible: one person responsible for a group (the group page's people section): the team
// responsible the group and ministry screens share (app/core/teams/people/model/team_responsible.h).
//
//   GroupResponsible r = GroupResponsible::fromResponse(reply);   // api::GroupResponsibleProfileResponse
//
// A value; any thread.
#pragma once

#include "app/core/teams/people/model/team_responsible.h"

namespace halvoren {

using GroupResponsible = TeamResponsible;

}  // namespace halvoren
