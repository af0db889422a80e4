// The attendance of a group over a period (AttendanceSummary: its meetings, its people with their marks and
// the totals) and the viewer's own attendance (MyAttendance), as the attendance screens show them, with the
// values those screens derive.
//
//   AttendanceSummary summary = AttendanceSummary::fromResponse(reply);
//   for (const AttendanceSummaryPerson& p : summary.peopleByWorstRate()) addRow(p.displayName(), p.attendanceRate);
//
// Lists are in the server's order. Values; any thread.
#pragma once

#include "app/features/groups/domain/attendance_mark_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct AttendanceSummaryResponse;
struct AttendanceSummaryMeetingResponse;
struct AttendanceSummaryPersonResponse;
struct AttendanceSummaryTotalsResponse;
struct AttendanceMarkResponse;
struct MyAttendanceResponse;
struct MyAttendanceEntryResponse;
}  // namespace api

struct AttendanceSummaryTotals {
  std::optional<double> averageRate;
  qint64 heldCount = 0;
  qint64 pendingCount = 0;

  static AttendanceSummaryTotals fromResponse(const api::AttendanceSummaryTotalsResponse& reply);
  bool operator==(const AttendanceSummaryTotals&) const = default;
};

struct AttendanceSummaryMeeting {
  qint64 id = 0;
  foundation::DateTime scheduledDate;
  QString status;
  qint64 guestCount = 0;
  qint64 presentCount = 0;
  qint64 lateCount = 0;
  std::optional<bool> didMeet;
  std::optional<QString> studyNote;

  static AttendanceSummaryMeeting fromResponse(const api::AttendanceSummaryMeetingResponse& reply);

  // The status, trimmed and upper-cased, is "SUBMITTED".
  bool isSubmitted() const;
  // Submitted, and the group met.
  bool isHeld() const;
  // Submitted, and the group did not meet.
  bool isSkipped() const;

  bool operator==(const AttendanceSummaryMeeting&) const = default;
};

struct AttendanceMark {
  qint64 meetingId = 0;
  AttendanceMarkState state = AttendanceMarkState::notMarked;

  static AttendanceMark fromResponse(const api::AttendanceMarkResponse& reply);
  bool operator==(const AttendanceMark&) const = default;
};

struct AttendanceSummaryPerson {
  qint64 userId = 0;
  qint64 eligibleCount = 0;
  qint64 attendedCount = 0;
  qint64 excusedCount = 0;
  std::optional<double> attendanceRate;
  std::optional<foundation::DateTime> joinedAt;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  // A later mark of the same meeting replaces an earlier one.
  QHash<qint64, AttendanceMarkState> marksByMeeting;

  static AttendanceSummaryPerson fromResponse(const api::AttendanceSummaryPersonResponse& reply);

  // First and last name joined by one blank and trimmed; when empty the username, else the empty text.
  QString displayName() const;

  bool operator==(const AttendanceSummaryPerson&) const = default;
};

struct AttendanceSummary {
  foundation::DateTime from;
  foundation::DateTime to;
  QList<AttendanceSummaryMeeting> meetings;
  QList<AttendanceSummaryPerson> people;
  AttendanceSummaryTotals totals;

  static AttendanceSummary fromResponse(const api::AttendanceSummaryResponse& reply);

  // Ascending rate, the people without a rate last, ties by lower-cased display name.
  QList<AttendanceSummaryPerson> peopleByWorstRate() const;
  // The held meetings in list order, at most the last eight.
  QList<AttendanceSummaryMeeting> ribbonMeetings() const;

  bool operator==(const AttendanceSummary&) const = default;
};

struct MyAttendanceEntry {
  qint64 meetingId = 0;
  foundation::DateTime scheduledDate;
  AttendanceMarkState state = AttendanceMarkState::notMarked;

  static MyAttendanceEntry fromResponse(const api::MyAttendanceEntryResponse& reply);
  bool operator==(const MyAttendanceEntry&) const = default;
};

struct MyAttendance {
  qint64 eligibleCount = 0;
  qint64 attendedCount = 0;
  std::optional<double> attendanceRate;
  std::optional<foundation::DateTime> joinedAt;
  QList<MyAttendanceEntry> entries;

  static MyAttendance fromResponse(const api::MyAttendanceResponse& reply);

  qsizetype countOf(AttendanceMarkState state) const;
  // The entries of meetings held while the viewer was in the group, in list order, at most the last eight.
  QList<MyAttendanceEntry> ribbonEntries() const;
  // No entry is present, late, excused or absent.
  bool hasNoMarks() const;

  bool operator==(const MyAttendance&) const = default;
};

}  // namespace halvoren
