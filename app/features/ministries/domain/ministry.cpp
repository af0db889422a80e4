#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/groups_models.h"
#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

MinistryLeaderProfile MinistryLeaderProfile::fromSummary(const api::GroupPersonSummary& summary) {
  MinistryLeaderProfile leader;
  leader.userId = summary.userId;
  leader.firstName = summary.firstName;
  leader.lastName = summary.lastName;
  leader.username = summary.username;
  leader.avatarUrl = summary.avatarUrl;
  return leader;
}

QString MinistryLeaderProfile::displayName() const {
  // Unlike a member's name, a leader's keeps an inner blank part and shows a bare username.
  const QString full =
      (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
  if (!full.isEmpty()) return full;
  return username.value_or(QString());
}

Ministry Ministry::fromResponse(const api::MinistryResponse& reply) {
  Ministry ministry;
  ministry.id = reply.id;
  ministry.workspaceId = reply.workspaceId;
  ministry.name = reply.name;
  ministry.viewerRole = parseMinistryViewerRole(reply.viewerRole);
  ministry.attendanceEnabled = reply.attendanceEnabled;
  ministry.isCrossChurch = reply.isCrossChurch;
  ministry.isPinned = reply.isPinned;
  ministry.memberCount = reply.memberCount;
  ministry.leaderUserIds = reply.leaderUserIds;
  ministry.responsibleUserIds = reply.responsibleUserIds;
  if (reply.leaders) {
    ministry.leaders.reserve(reply.leaders->size());
    for (const api::GroupPersonSummary& leader : *reply.leaders)
      ministry.leaders.append(MinistryLeaderProfile::fromSummary(leader));
  }
  ministry.parentId = reply.parentId;
  ministry.description = reply.description;
  ministry.archivedAt = reply.archivedAt;
  return ministry;
}

bool Ministry::canEdit() const {
  return viewerRole == MinistryViewerRole::admin || viewerRole == MinistryViewerRole::responsible ||
         viewerRole == MinistryViewerRole::leader;
}

}  // namespace halvoren
