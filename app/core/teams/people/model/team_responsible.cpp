#include "app/core/teams/people/model/team_responsible.h"

#include "app/core/teams/people/model/team_person_name.h"

namespace halvoren {

QString TeamResponsible::displayName() const { return teamPersonDisplayName(firstName, lastName, username); }

}  // namespace halvoren
