#include "app/features/groups/domain/small_group.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

GroupLeaderProfile GroupLeaderProfile::fromSummary(const api::GroupPersonSummary& summary) {
  GroupLeaderProfile leader;
  leader.userId = summary.userId;
  leader.firstName = summary.firstName;
  leader.lastName = summary.lastName;
  leader.username = summary.username;
  leader.avatarUrl = summary.avatarUrl;
  return leader;
}

SmallGroup SmallGroup::fromResponse(const api::GroupResponse& reply) {
  SmallGroup group;
  group.id = reply.id;
  group.name = reply.name;
  group.viewerRole = parseGroupViewerRole(reply.viewerRole);
  group.attendanceEnabled = reply.attendanceEnabled;
  group.isCrossChurch = reply.isCrossChurch;
  group.isPinned = reply.isPinned;
  group.memberCount = reply.memberCount;
  group.reminderOffsetMinutes = reply.reminderOffsetMinutes;
  group.reminderEnabled = reply.reminderEnabled.value_or(false);
  group.leaderUserIds = reply.leaderUserIds;
  group.responsibleUserIds = reply.responsibleUserIds;
  if (reply.leaders) {
    group.leaders.reserve(reply.leaders->size());
    for (const api::GroupPersonSummary& leader : *reply.leaders)
      group.leaders.append(GroupLeaderProfile::fromSummary(leader));
  }
  group.viewerIsMember = reply.viewerIsMember;
  if (reply.district) {
    group.districtId = reply.district->id;
    group.districtName = reply.district->name;
  }
  group.nearestMetro = reply.nearestMetro;
  group.nearestStationId = reply.nearestStationId;
  group.nearestStationName = reply.nearestStationName;
  group.description = reply.description;
  group.address = reply.address;
  group.latitude = reply.latitude;
  group.longitude = reply.longitude;
  group.dayOfWeek = reply.dayOfWeek;
  group.meetingTime = reply.meetingTime;
  group.reminderDayOfWeek = reply.reminderDayOfWeek;
  group.reminderTime = reply.reminderTime;
  group.archivedAt = reply.archivedAt;
  return group;
}

bool SmallGroup::canEdit() const {
  return viewerRole == GroupViewerRole::admin || viewerRole == GroupViewerRole::responsible ||
         viewerRole == GroupViewerRole::leader;
}

}  // namespace halvoren
