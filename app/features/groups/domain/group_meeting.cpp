#include "app/features/groups/domain/group_meeting.h"

#include "halvoren_api/model/groups_models.h"

namespace halvoren {

GroupMeeting GroupMeeting::fromResponse(const api::MeetingResponse& reply) {
  GroupMeeting meeting;
  meeting.id = reply.id;
  meeting.scheduledDate = reply.scheduledDate;
  meeting.guestCount = reply.guestCount;
  meeting.status = reply.status;
  meeting.didMeet = reply.didMeet;
  meeting.studyNote = reply.studyNote;
  return meeting;
}

bool GroupMeeting::isSubmitted() const { return status.trimmed().toUpper() == u"SUBMITTED"; }

MeetingRosterEntry MeetingRosterEntry::fromResponse(const api::MeetingRosterEntryResponse& reply) {
  MeetingRosterEntry entry;
  entry.userId = reply.userId;
  entry.isLeader = reply.isLeader;
  entry.status = parseAttendanceStatus(reply.status);
  entry.firstName = reply.firstName;
  entry.lastName = reply.lastName;
  entry.username = reply.username;
  entry.avatarUrl = reply.avatarUrl;
  return entry;
}

QString MeetingRosterEntry::displayName() const {
  const QString name =
      (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
  if (!name.isEmpty()) return name;
  return username.value_or(QString());
}

MeetingSurveyDetail MeetingSurveyDetail::fromResponse(const api::MeetingDetailResponse& reply) {
  MeetingSurveyDetail detail;
  detail.meeting = GroupMeeting::fromResponse(reply.meeting);
  detail.roster.reserve(reply.roster.size());
  for (const api::MeetingRosterEntryResponse& entry : reply.roster)
    detail.roster.append(MeetingRosterEntry::fromResponse(entry));
  return detail;
}

PendingAttendanceMeeting PendingAttendanceMeeting::fromResponse(const api::PendingAttendanceResponse& reply) {
  return PendingAttendanceMeeting{reply.groupId, reply.meetingId, reply.scheduledDate};
}

}  // namespace halvoren
