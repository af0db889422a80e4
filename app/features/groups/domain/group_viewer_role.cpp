#include "app/features/groups/domain/group_viewer_role.h"

#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupViewerRole parseGroupViewerRole(const QString& wire) {
  return teamViewerRoleAs<GroupViewerRole>(parseTeamViewerRole(wire));
}

QString toString(GroupViewerRole role) {
  return u"GroupViewerRole."_s + teamViewerRoleName(teamViewerRoleOf(role));
}

}  // namespace halvoren
