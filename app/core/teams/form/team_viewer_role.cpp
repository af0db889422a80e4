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

QString toString(TeamViewerRole role) {
  switch (role) {
    case TeamViewerRole::admin:
      return u"TeamViewerRole.admin"_s;
    case TeamViewerRole::responsible:
      return u"TeamViewerRole.responsible"_s;
    case TeamViewerRole::leader:
      return u"TeamViewerRole.leader"_s;
    case TeamViewerRole::member:
      return u"TeamViewerRole.member"_s;
    case TeamViewerRole::unknown:
      break;
  }
  return u"TeamViewerRole.unknown"_s;
}

bool teamViewerMayEdit(TeamViewerRole role) {
  return role == TeamViewerRole::admin || role == TeamViewerRole::responsible ||
         role == TeamViewerRole::leader;
}

}  // namespace halvoren
