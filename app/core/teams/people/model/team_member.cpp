#include "app/core/teams/people/model/team_member.h"

#include "app/core/teams/people/model/team_person_name.h"

namespace halvoren {

QString TeamMember::displayName() const { return teamPersonDisplayName(firstName, lastName, username); }

}  // namespace halvoren
