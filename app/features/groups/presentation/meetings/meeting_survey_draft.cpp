#include "app/features/groups/presentation/meetings/meeting_survey_draft.h"

#include <algorithm>

namespace halvoren {

MeetingSurveyDraft MeetingSurveyDraft::fromDetail(const MeetingSurveyDetail& detail) {
  MeetingSurveyDraft draft;
  draft.didMeet = detail.meeting.didMeet.value_or(true);
  draft.studyNote = detail.meeting.studyNote.value_or(QString());
  draft.guestCount = std::clamp<qint64>(detail.meeting.guestCount, 0, kMaxGuests);
  for (const MeetingRosterEntry& entry : detail.roster) {
    if (entry.status) draft = draft.setMark(entry.userId, *entry.status);
  }
  return draft;
}

MeetingSurveyDraft MeetingSurveyDraft::withDidMeet(bool value) const {
  MeetingSurveyDraft next = *this;
  next.didMeet = value;
  return next;
}

MeetingSurveyDraft MeetingSurveyDraft::withGuestCount(qint64 count) const {
  MeetingSurveyDraft next = *this;
  next.guestCount = std::clamp<qint64>(count, 0, kMaxGuests);
  return next;
}

MeetingSurveyDraft MeetingSurveyDraft::setMark(qint64 userId, AttendanceStatus status) const {
  MeetingSurveyDraft next = *this;
  for (GroupSurveyMark& mark : next.marks) {
    if (mark.userId == userId) {
      mark.status = status;
      return next;
    }
  }
  next.marks.append(GroupSurveyMark{userId, status});
  return next;
}

MeetingSurveyDraft MeetingSurveyDraft::toggleMark(qint64 userId, AttendanceStatus status) const {
  if (markOf(userId) != status) return setMark(userId, status);
  MeetingSurveyDraft next = *this;
  next.marks.removeIf([userId](const GroupSurveyMark& mark) { return mark.userId == userId; });
  return next;
}

MeetingSurveyDraft MeetingSurveyDraft::markRestPresent(const QList<qint64>& userIds) const {
  MeetingSurveyDraft next = *this;
  for (qint64 userId : userIds) {
    if (!next.markOf(userId)) next.marks.append(GroupSurveyMark{userId, AttendanceStatus::present});
  }
  return next;
}

std::optional<AttendanceStatus> MeetingSurveyDraft::markOf(qint64 userId) const {
  for (const GroupSurveyMark& mark : marks) {
    if (mark.userId == userId) return mark.status;
  }
  return std::nullopt;
}

}  // namespace halvoren
