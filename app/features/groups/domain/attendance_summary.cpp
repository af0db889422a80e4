#include "app/features/groups/domain/attendance_summary.h"

#include "halvoren_api/model/groups_models.h"

#include <algorithm>

namespace halvoren {

namespace {

constexpr qsizetype kRibbonLength = 8;

template <typename T>
QList<T> lastOf(const QList<T>& items, qsizetype count) {
  return items.size() <= count ? items : items.mid(items.size() - count);
}

}  // namespace

AttendanceSummaryTotals AttendanceSummaryTotals::fromResponse(
    const api::AttendanceSummaryTotalsResponse& reply) {
  return AttendanceSummaryTotals{reply.averageRate, reply.heldCount, reply.pendingCount};
}

AttendanceSummaryMeeting AttendanceSummaryMeeting::fromResponse(
    const api::AttendanceSummaryMeetingResponse& reply) {
  AttendanceSummaryMeeting meeting;
  meeting.id = reply.id;
  meeting.scheduledDate = reply.scheduledDate;
  meeting.status = reply.status;
  meeting.guestCount = reply.guestCount;
  meeting.presentCount = reply.presentCount;
  meeting.lateCount = reply.lateCount;
  meeting.didMeet = reply.didMeet;
  meeting.studyNote = reply.studyNote;
  return meeting;
}

bool AttendanceSummaryMeeting::isSubmitted() const { return status.trimmed().toUpper() == u"SUBMITTED"; }
bool AttendanceSummaryMeeting::isHeld() const { return isSubmitted() && didMeet == true; }
bool AttendanceSummaryMeeting::isSkipped() const { return isSubmitted() && didMeet == false; }

AttendanceMark AttendanceMark::fromResponse(const api::AttendanceMarkResponse& reply) {
  return AttendanceMark{reply.meetingId, parseAttendanceMarkState(reply.state)};
}

AttendanceSummaryPerson AttendanceSummaryPerson::fromResponse(
    const api::AttendanceSummaryPersonResponse& reply) {
  AttendanceSummaryPerson person;
  person.userId = reply.userId;
  person.eligibleCount = reply.eligibleCount;
  person.attendedCount = reply.attendedCount;
  person.excusedCount = reply.excusedCount;
  person.attendanceRate = reply.attendanceRate;
  person.joinedAt = reply.joinedAt;
  person.firstName = reply.firstName;
  person.lastName = reply.lastName;
  person.username = reply.username;
  person.avatarUrl = reply.avatarUrl;
  for (const api::AttendanceMarkResponse& mark : reply.marks)
    person.marksByMeeting.insert(mark.meetingId, parseAttendanceMarkState(mark.state));
  return person;
}

QString AttendanceSummaryPerson::displayName() const {
  const QString name =
      (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
  if (!name.isEmpty()) return name;
  return username.value_or(QString());
}

AttendanceSummary AttendanceSummary::fromResponse(const api::AttendanceSummaryResponse& reply) {
  AttendanceSummary summary;
  summary.from = reply.from;
  summary.to = reply.to;
  summary.meetings.reserve(reply.meetings.size());
  for (const api::AttendanceSummaryMeetingResponse& m : reply.meetings)
    summary.meetings.append(AttendanceSummaryMeeting::fromResponse(m));
  summary.people.reserve(reply.people.size());
  for (const api::AttendanceSummaryPersonResponse& p : reply.people)
    summary.people.append(AttendanceSummaryPerson::fromResponse(p));
  summary.totals = AttendanceSummaryTotals::fromResponse(reply.totals);
  return summary;
}

QList<AttendanceSummaryPerson> AttendanceSummary::peopleByWorstRate() const {
  QList<AttendanceSummaryPerson> sorted = people;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const AttendanceSummaryPerson& a, const AttendanceSummaryPerson& b) {
                     if (a.attendanceRate.has_value() != b.attendanceRate.has_value())
                       return a.attendanceRate.has_value();
                     if (a.attendanceRate && *a.attendanceRate != *b.attendanceRate)
                       return *a.attendanceRate < *b.attendanceRate;
                     return a.displayName().toLower() < b.displayName().toLower();
                   });
  return sorted;
}

QList<AttendanceSummaryMeeting> AttendanceSummary::ribbonMeetings() const {
  QList<AttendanceSummaryMeeting> held;
  for (const AttendanceSummaryMeeting& m : meetings) {
    if (m.isHeld()) held.append(m);
  }
  return lastOf(held, kRibbonLength);
}

MyAttendanceEntry MyAttendanceEntry::fromResponse(const api::MyAttendanceEntryResponse& reply) {
  return MyAttendanceEntry{reply.meetingId, reply.scheduledDate, parseAttendanceMarkState(reply.state)};
}

MyAttendance MyAttendance::fromResponse(const api::MyAttendanceResponse& reply) {
  MyAttendance mine;
  mine.eligibleCount = reply.eligibleCount;
  mine.attendedCount = reply.attendedCount;
  mine.attendanceRate = reply.attendanceRate;
  mine.joinedAt = reply.joinedAt;
  mine.entries.reserve(reply.entries.size());
  for (const api::MyAttendanceEntryResponse& e : reply.entries)
    mine.entries.append(MyAttendanceEntry::fromResponse(e));
  return mine;
}

qsizetype MyAttendance::countOf(AttendanceMarkState state) const {
  return std::count_if(entries.begin(), entries.end(),
                       [state](const MyAttendanceEntry& e) { return e.state == state; });
}

QList<MyAttendanceEntry> MyAttendance::ribbonEntries() const {
  QList<MyAttendanceEntry> shown;
  for (const MyAttendanceEntry& e : entries) {
    if (e.state != AttendanceMarkState::notInGroup && e.state != AttendanceMarkState::notHeld)
      shown.append(e);
  }
  return lastOf(shown, kRibbonLength);
}

bool MyAttendance::hasNoMarks() const {
  return std::none_of(entries.begin(), entries.end(),
                      [](const MyAttendanceEntry& e) { return attendanceStatusOf(e.state).has_value(); });
}

}  // namespace halvoren
