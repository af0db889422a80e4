// GroupViewerRole: how the viewer stands in a group, the role every team reply names (TeamViewerRole), read
// from the group reply's `viewerRole` text.
//
//   if (parseGroupViewerRole(reply.viewerRole) == GroupViewerRole::leader) …
//
// The reply's word is compared exactly: "ADMIN", "RESPONSIBLE", "LEADER", "MEMBER"; a word in another case or
// any other text is `unknown`. Pure; any thread.
#pragma once

#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

using GroupViewerRole = TeamViewerRole;

inline GroupViewerRole parseGroupViewerRole(const QString& wire) { return parseTeamViewerRole(wire); }

}  // namespace halvoren
