#include "app/core/teams/people/model/team_member_candidate.h"

#include <QtCore/QStringList>

namespace halvoren {

QString TeamMemberCandidate::displayName() const {
  QStringList parts;
  if (!firstName.trimmed().isEmpty()) parts.append(firstName);
  if (lastName && !lastName->trimmed().isEmpty()) parts.append(*lastName);
  return parts.join(QLatin1Char(' '));
}

}  // namespace halvoren
