#include "app/core/teams/form/team_leader_profile.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

TeamLeaderProfile TeamLeaderProfile::fromSummary(const api::GroupPersonSummary& summary) {
  TeamLeaderProfile leader;
  leader.userId = summary.userId;
  leader.firstName = summary.firstName;
  leader.lastName = summary.lastName;
  leader.username = summary.username;
  leader.avatarUrl = summary.avatarUrl;
  return leader;
}

QString TeamLeaderProfile::displayName() const {
  // Unlike a member's name, a leader's keeps an inner blank part and shows a bare username.
  const QString full =
      (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
  if (!full.isEmpty()) return full;
  return username.value_or(QString());
}

}  // namespace halvoren
