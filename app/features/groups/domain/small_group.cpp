#include "app/features/groups/domain/small_group.h"

#include "app/core/teams/form/team_reply_fields.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

SmallGroup SmallGroup::fromResponse(const api::GroupResponse& reply) {
  SmallGroup group;
  readTeamReply(group, reply);
  group.reminderOffsetMinutes = reply.reminderOffsetMinutes;
  group.reminderEnabled = reply.reminderEnabled.value_or(false);
  group.viewerIsMember = reply.viewerIsMember;
  if (reply.district) {
    group.districtId = reply.district->id;
    group.districtName = reply.district->name;
  }
  group.nearestMetro = reply.nearestMetro;
  group.nearestStationId = reply.nearestStationId;
  group.nearestStationName = reply.nearestStationName;
  group.address = reply.address;
  group.latitude = reply.latitude;
  group.longitude = reply.longitude;
  group.dayOfWeek = reply.dayOfWeek;
  group.meetingTime = reply.meetingTime;
  group.reminderDayOfWeek = reply.reminderDayOfWeek;
  group.reminderTime = reply.reminderTime;
  return group;
}

bool SmallGroup::canEdit() const { return teamViewerMayEdit(viewerRole); }

}  // namespace halvoren
