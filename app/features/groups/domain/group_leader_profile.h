// GroupLeaderProfile: one leader as a group shows them (the group reply's `leaders` entries), the profile
// every team shows its leaders by (TeamLeaderProfile).
//
//   for (const GroupLeaderProfile& l : group.leaders) names << l.firstName.value_or(QString());
//
// A value; any thread.
#pragma once

#include "app/core/teams/form/team_leader_profile.h"

namespace halvoren {

using GroupLeaderProfile = TeamLeaderProfile;

}  // namespace halvoren
