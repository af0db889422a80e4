// MinistryViewerRole: how the viewer stands in a ministry, the role every team reply names (TeamViewerRole),
// read from the ministry reply's `viewerRole` text.
//
//   if (parseMinistryViewerRole(reply.viewerRole) == MinistryViewerRole::leader) …
//
// Pure; any thread.
#pragma once

#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

using MinistryViewerRole = TeamViewerRole;

inline MinistryViewerRole parseMinistryViewerRole(const QString& wire) { return parseTeamViewerRole(wire); }

}  // namespace halvoren
