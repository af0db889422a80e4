#include "app/core/teams/form/team_viewer_role.h"

namespace halvoren {

using namespace Qt::StringLiterals;

TeamViewerRole parseTeamViewerRole(const QString& wire) {
  if (wire == u"ADMIN") return TeamViewerRole::admin;
  if (wire == u"RESPONSIBLE") return TeamViewerRole::responsible;
  if (wire == u"LEADER") return TeamViewerRole::leader;
  if (wire == u"MEMBER") return TeamViewerRole::member;
  return TeamViewerRole::unknown;
}

QString teamViewerRoleName(TeamViewerRole role) {
  switch (role) {
    case TeamViewerRole::admin:
      return u"admin"_s;
    case TeamViewerRole::responsible:
      return u"responsible"_s;
    case TeamViewerRole::leader:
      return u"leader"_s;
    case TeamViewerRole::member:
      return u"member"_s;
    case TeamViewerRole::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace halvoren
