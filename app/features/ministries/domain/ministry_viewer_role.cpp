#include "app/features/ministries/domain/ministry_viewer_role.h"

#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryViewerRole parseMinistryViewerRole(const QString& wire) {
  return teamViewerRoleAs<MinistryViewerRole>(parseTeamViewerRole(wire));
}

QString toString(MinistryViewerRole role) {
  return u"MinistryViewerRole."_s + teamViewerRoleName(teamViewerRoleOf(role));
}

}  // namespace halvoren
