#include "app/features/groups/presentation/attendance/attendance_texts.h"

#include "app/features/groups/presentation/attendance/attendance_labels.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDot = u" · "_s;

}  // namespace

QString attendancePersonName(const AttendanceTexts& t, const AttendanceSummaryPerson& person) {
  const QString name = person.displayName();
  return name.isEmpty() ? t.s.attendanceMemberFallback() : name;
}

QString attendancePersonCaption(const AttendanceTexts& t, const AttendanceSummaryPerson& person) {
  if (person.eligibleCount != 0) {
    QString caption = t.s.attendanceAttendedOf(person.attendedCount, person.eligibleCount);
    if (person.excusedCount > 0) caption += kDot + t.s.attendanceExcusedCount(person.excusedCount);
    return caption;
  }
  if (person.joinedAt)
    return t.s.attendanceInGroupSince(attendanceInstantDayMonth(*person.joinedAt, t.locale));
  return t.s.attendanceNoEligibleMeetings();
}

QString attendanceMorePeopleText(const AttendanceTexts& t,
                                 const QList<AttendanceSummaryPerson>& byWorstRate) {
  if (byWorstRate.size() <= kAttendanceVisiblePeople) return {};
  const QList<AttendanceSummaryPerson> hidden = byWorstRate.mid(kAttendanceVisiblePeople);
  QString text = t.groups.groupsAttendanceMorePeople(hidden.size());
  const bool allPerfect = std::all_of(hidden.begin(), hidden.end(), [](const AttendanceSummaryPerson& p) {
    return p.attendanceRate.has_value() && *p.attendanceRate == 1.0;
  });
  if (allPerfect) text += kDot + t.s.attendanceNeverMiss();
  return text;
}

qsizetype attendanceEligibleAt(const AttendanceSummary& summary, qint64 meetingId) {
  return std::count_if(
      summary.people.begin(), summary.people.end(), [meetingId](const AttendanceSummaryPerson& p) {
        const AttendanceMarkState mark = p.marksByMeeting.value(meetingId, AttendanceMarkState::notMarked);
        return mark != AttendanceMarkState::notInGroup && mark != AttendanceMarkState::notHeld;
      });
}

AttendanceStatusLine attendanceMeetingStatusLine(const AttendanceTexts& t,
                                                 const AttendanceSummaryMeeting& meeting,
                                                 qsizetype eligible) {
  if (!meeting.isSubmitted()) return {t.s.attendanceMeetingAwaitsMarks(), false};
  if (meeting.isSkipped()) return {t.s.attendanceMarkNotHeld(), false};
  QString text = t.s.attendanceMeetingHeld(meeting.presentCount + meeting.lateCount, eligible);
  if (meeting.guestCount != 0) text += kDot + t.s.attendanceMeetingGuests(meeting.guestCount);
  return {text, meeting.isHeld()};
}

std::optional<QString> attendanceNoteFirstLine(const std::optional<QString>& note) {
  if (!note || note->trimmed().isEmpty()) return std::nullopt;
  const qsizetype lineBreak = note->indexOf(u'\n');
  const QString first = (lineBreak < 0 ? *note : note->left(lineBreak)).trimmed();
  if (first.isEmpty()) return std::nullopt;
  return first;
}

QString attendanceRangeLine(const AttendanceTexts& t, const AttendanceSummary& summary) {
  return attendanceInstantDayMonth(summary.from, t.locale) + u" — "_s +
         attendanceInstantDayMonth(summary.to, t.locale) + kDot +
         t.groups.groupsAttendanceMeetingsInPeriod(summary.meetings.size());
}

std::optional<QString> attendanceSubtitle(const SmallGroup* group) {
  if (!group) return std::nullopt;
  if (!group->meetingTime || group->meetingTime->isEmpty()) return group->name;
  return group->name + kDot + *group->meetingTime;
}

QString myAttendanceEmptyText(const AttendanceTexts& t, const MyAttendance& mine) {
  return mine.eligibleCount != 0 ? t.s.attendanceMyEmptyNotMarked() : t.s.attendanceMyEmptyNoMeetings();
}

QString myAttendanceNeutralLabel(const AttendanceTexts& t, AttendanceMarkState state) {
  switch (state) {
    case AttendanceMarkState::notHeld:
      return t.s.attendanceMarkNotHeld();
    case AttendanceMarkState::notInGroup:
      return t.s.attendanceMyNotInGroup();
    case AttendanceMarkState::notMarked:
      return t.s.attendanceMyNotMarked();
    default:
      return {};
  }
}

}  // namespace halvoren
