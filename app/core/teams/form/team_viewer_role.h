// TeamViewerRole: how the viewer stands in a group or a ministry, read from the reply's `viewerRole` word;
// the features name it GroupViewerRole and MinistryViewerRole.
//
//   if (parseTeamViewerRole(reply.viewerRole) == TeamViewerRole::leader) …
//
// The word is compared exactly: "ADMIN", "RESPONSIBLE", "LEADER", "MEMBER"; a word in another case or any
// other text is `unknown`. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class TeamViewerRole { admin, responsible, leader, member, unknown };

TeamViewerRole parseTeamViewerRole(const QString& wire);

// "TeamViewerRole.admin", …
QString toString(TeamViewerRole role);

// An admin, a responsible or a leader of the team may edit it.
bool teamViewerMayEdit(TeamViewerRole role);

}  // namespace halvoren
