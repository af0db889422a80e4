// TeamViewerRole: how the viewer stands in a group or a ministry, read from the reply's `viewerRole` word. A
// feature's own role enum repeats these enumerators by name; teamViewerRoleAs and teamViewerRoleOf carry a
// role across by name.
//
//   GroupViewerRole role = teamViewerRoleAs<GroupViewerRole>(parseTeamViewerRole(reply.viewerRole));
//   QString text = u"GroupViewerRole."_s + teamViewerRoleName(teamViewerRoleOf(role));
//
// The word is compared exactly: "ADMIN", "RESPONSIBLE", "LEADER", "MEMBER"; a word in another case or any
// other text is `unknown`. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class TeamViewerRole { admin, responsible, leader, member, unknown };

TeamViewerRole parseTeamViewerRole(const QString& wire);

// "admin", …: the enumerator's own name.
QString teamViewerRoleName(TeamViewerRole role);

template <typename Role>
constexpr Role teamViewerRoleAs(TeamViewerRole role) {
  switch (role) {
    case TeamViewerRole::admin:
      return Role::admin;
    case TeamViewerRole::responsible:
      return Role::responsible;
    case TeamViewerRole::leader:
      return Role::leader;
    case TeamViewerRole::member:
      return Role::member;
    case TeamViewerRole::unknown:
      break;
  }
  return Role::unknown;
}

template <typename Role>
constexpr TeamViewerRole teamViewerRoleOf(Role role) {
  for (const TeamViewerRole known :
       {TeamViewerRole::admin, TeamViewerRole::responsible, TeamViewerRole::leader, TeamViewerRole::member}) {
    if (teamViewerRoleAs<Role>(known) == role) return known;
  }
  return TeamViewerRole::unknown;
}

}  // namespace halvoren
