#include "app/core/teams/people/model/team_person_name.h"

#include <QtCore/QStringList>

namespace halvoren {

QString teamPersonDisplayName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                              const std::optional<QString>& username) {
  QStringList parts;
  for (const std::optional<QString>* part : {&firstName, &lastName}) {
    if (*part && !(*part)->trimmed().isEmpty()) parts.append(**part);
  }
  if (!parts.isEmpty()) return parts.join(QLatin1Char(' '));
  if (username && !username->isEmpty()) return QLatin1Char('@') + *username;
  return QString();
}

}  // namespace halvoren
