// MeetingSurveyDraft: what a leader has entered so far in a meeting's survey: whether it took place, the note
// as loaded, the guests without an account and one mark per person. Immutable: every change gives a new
// draft.
//
//   MeetingSurveyDraft draft = MeetingSurveyDraft::fromDetail(detail);
//   draft = draft.toggleMark(12, AttendanceStatus::late);       // a second tap on "Late" clears it
//   draft = draft.markRestPresent(rosterIds);                   // keeps every mark already given
//
// Marks keep the order they were first given in (a changed mark keeps its place, a cleared one goes), which is
// the order they are sent in. Values; any thread.
#pragma once

#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/attendance_status.h"
#include "app/features/groups/domain/group_meeting.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MeetingSurveyDraft {
  static constexpr qint64 kMaxGuests = 999;

  bool didMeet = true;
  // The note as loaded; only fills the note field once.
  QString studyNote;
  qint64 guestCount = 0;
  QList<GroupSurveyMark> marks;

  // The meeting's answer (yes when it has none), note, guests and every roster mark in roster order.
  static MeetingSurveyDraft fromDetail(const MeetingSurveyDetail& detail);

  MeetingSurveyDraft withDidMeet(bool value) const;
  // The count clamped to 0..999.
  MeetingSurveyDraft withGuestCount(qint64 count) const;
  MeetingSurveyDraft setMark(qint64 userId, AttendanceStatus status) const;
  // Clears the mark when it already is `status`, else sets it.
  MeetingSurveyDraft toggleMark(qint64 userId, AttendanceStatus status) const;
  // Present for every listed person without a mark, in the given order.
  MeetingSurveyDraft markRestPresent(const QList<qint64>& userIds) const;

  std::optional<AttendanceStatus> markOf(qint64 userId) const;
  int markedCount() const { return static_cast<int>(marks.size()); }

  bool operator==(const MeetingSurveyDraft&) const = default;
};

}  // namespace halvoren
