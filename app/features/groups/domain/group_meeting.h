// The records of a group's meetings:
// - GroupMeeting: one meeting (its date, guests, status and survey answers);
// - MeetingRosterEntry: one person on a meeting's survey roster with the mark saved for them, if any;
// - MeetingSurveyDetail: a meeting with its roster, what the survey screen loads;
// - PendingAttendanceMeeting: a meeting of any of the viewer's groups still waiting for its survey.
//
//   MeetingSurveyDetail detail = MeetingSurveyDetail::fromResponse(reply);
//   if (!detail.meeting.isSubmitted()) askForMarks(detail.roster);
//
// Values; any thread.
#pragma once

#include "app/features/groups/domain/attendance_status.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MeetingResponse;
struct MeetingRosterEntryResponse;
struct MeetingDetailResponse;
struct PendingAttendanceResponse;
}  // namespace api

struct GroupMeeting {
  qint64 id = 0;
  foundation::DateTime scheduledDate;
  qint64 guestCount = 0;
  QString status;
  std::optional<bool> didMeet;
  std::optional<QString> studyNote;

  static GroupMeeting fromResponse(const api::MeetingResponse& reply);

  // The status, trimmed and upper-cased, is "SUBMITTED".
  bool isSubmitted() const;

  bool operator==(const GroupMeeting&) const = default;
};

struct MeetingRosterEntry {
  qint64 userId = 0;
  bool isLeader = false;
  std::optional<AttendanceStatus> status;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static MeetingRosterEntry fromResponse(const api::MeetingRosterEntryResponse& reply);

  // First and last name joined by one blank and trimmed; when empty the username, else the empty text.
  QString displayName() const;

  bool operator==(const MeetingRosterEntry&) const = default;
};

struct MeetingSurveyDetail {
  GroupMeeting meeting;
  QList<MeetingRosterEntry> roster;

  static MeetingSurveyDetail fromResponse(const api::MeetingDetailResponse& reply);

  bool operator==(const MeetingSurveyDetail&) const = default;
};

struct PendingAttendanceMeeting {
  qint64 groupId = 0;
  qint64 meetingId = 0;
  foundation::DateTime scheduledDate;

  static PendingAttendanceMeeting fromResponse(const api::PendingAttendanceResponse& reply);

  bool operator==(const PendingAttendanceMeeting&) const = default;
};

}  // namespace halvoren
