// The lines of the attendance screens that are built from the records: a person's caption and the expander
// of hidden people, a meeting's status line and note, a summary's range line, the screens' subtitle, and the
// texts of the viewer's own attendance.
//
//   const AttendanceTexts t{GroupsAttendanceStrings::of(this), GroupsStrings::of(this), attendanceLocale(this)};
//   status->setText(attendanceMeetingStatusLine(t, meeting, attendanceEligibleAt(summary, meeting.id)).text);
//
// Pure; any thread that holds the catalogue.
#pragma once

#include "app/features/groups/domain/attendance_summary.h"
#include "app/features/groups/domain/small_group.h"

#include "app/l10n/groups_attendance_strings.h"
#include "app/l10n/groups_strings.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct AttendanceTexts {
  GroupsAttendanceStrings s;
  GroupsStrings groups;
  QLocale locale;
};

// How many people a summary shows before its expander, and how many meetings.
inline constexpr qsizetype kAttendanceVisiblePeople = 8;
inline constexpr qsizetype kAttendanceVisibleMeetings = 6;
// How many entries of the viewer's own attendance show before "All meetings".
inline constexpr qsizetype kMyAttendanceVisibleEntries = 8;

// The name a row shows: the display name, or "Member" when it is empty.
QString attendancePersonName(const AttendanceTexts& t, const AttendanceSummaryPerson& person);
// "3 of 5 · excused: 1"; "in the group since 2 June" or "no meetings they could attend" when none counted.
QString attendancePersonCaption(const AttendanceTexts& t, const AttendanceSummaryPerson& person);
// The people's expander for the people after the first eight: "1 more person", "2 more people", followed by
// " · never miss a meeting" when each of them has a rate of exactly 1. Empty when nobody is hidden.
QString attendanceMorePeopleText(const AttendanceTexts& t, const QList<AttendanceSummaryPerson>& byWorstRate);

// The people of the summary a meeting counts: every one whose mark for it (notMarked without one) is neither
// notInGroup nor notHeld.
qsizetype attendanceEligibleAt(const AttendanceSummary& summary, qint64 meetingId);

struct AttendanceStatusLine {
  QString text;
  bool held = false;  // painted green
};
// "The meeting is over — mark who came", "Meeting didn't happen", or "Held · 4 of 6 · guests: 2".
AttendanceStatusLine attendanceMeetingStatusLine(const AttendanceTexts& t,
                                                 const AttendanceSummaryMeeting& meeting, qsizetype eligible);
// The note's first line, trimmed; none when the note or that line is empty.
std::optional<QString> attendanceNoteFirstLine(const std::optional<QString>& note);

// "1 March — 31 May · 5 meetings in the period".
QString attendanceRangeLine(const AttendanceTexts& t, const AttendanceSummary& summary);
// The group's name, with " · " and the meeting time when it has one; none without a group.
std::optional<QString> attendanceSubtitle(const SmallGroup* group);

// The empty view's message of the viewer's own attendance: not marked yet, or no meeting to attend yet.
QString myAttendanceEmptyText(const AttendanceTexts& t, const MyAttendance& mine);
// The neutral label of an entry without a status: "Meeting didn't happen", "You weren't in the group yet" or
// "Not marked yet"; empty for the four statuses, which show a chip.
QString myAttendanceNeutralLabel(const AttendanceTexts& t, AttendanceMarkState state);

}  // namespace halvoren
