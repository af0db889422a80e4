// The attendance periods and their first days, the wire date, the mark states read from the wire and the
// values the attendance screens derive from a summary and from the viewer's own attendance.
#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/attendance_summary.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

TEST(AttendancePeriodTest, APeriodStartsOnTheSameDayMonthsBackOrTheLastDayOfAShorterMonth) {
  struct Case {
    AttendancePeriod period;
    QDate today;
    QDate first;
  };
  const Case cases[] = {
      {AttendancePeriod::month, QDate(2025, 3, 31), QDate(2025, 2, 28)},
      {AttendancePeriod::month, QDate(2024, 3, 31), QDate(2024, 2, 29)},
      {AttendancePeriod::month, QDate(2025, 1, 10), QDate(2024, 12, 10)},
      {AttendancePeriod::quarter, QDate(2025, 1, 15), QDate(2024, 10, 15)},
      {AttendancePeriod::quarter, QDate(2024, 12, 31), QDate(2024, 9, 30)},
      {AttendancePeriod::quarter, QDate(2025, 5, 31), QDate(2025, 2, 28)},
      {AttendancePeriod::all, QDate(2025, 6, 1), QDate(2015, 1, 1)},
      {AttendancePeriod::all, QDate(2016, 2, 29), QDate(2015, 1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AttendancePeriodRange::fromDate(c.period, c.today), c.first)
        << toString(c.period).toStdString() << " on " << c.today.toString(Qt::ISODate).toStdString();
  }
}

TEST(AttendancePeriodTest, TheWireDatePadsYearMonthAndDay) {
  EXPECT_EQ(formatAttendanceWireDate(QDate(2015, 1, 1)), u"2015-01-01"_s);
  EXPECT_EQ(formatAttendanceWireDate(QDate(2025, 11, 30)), u"2025-11-30"_s);
  EXPECT_EQ(formatAttendanceWireDate(QDate(987, 3, 4)), u"0987-03-04"_s);
}

TEST(AttendanceMarkStateTest, ReadsTrimmedUpperCasedWordsAndAnUnknownWordIsNotMarked) {
  struct Case {
    QString wire;
    AttendanceMarkState state;
  };
  const Case cases[] = {
      {u"PRESENT"_s, AttendanceMarkState::present},      {u" late "_s, AttendanceMarkState::late},
      {u"excused"_s, AttendanceMarkState::excused},      {u"Absent"_s, AttendanceMarkState::absent},
      {u"not_marked"_s, AttendanceMarkState::notMarked}, {u"NOT_IN_GROUP"_s, AttendanceMarkState::notInGroup},
      {u"\tnot_held"_s, AttendanceMarkState::notHeld},   {u"HELD"_s, AttendanceMarkState::notMarked},
      {u""_s, AttendanceMarkState::notMarked},
  };
  for (const Case& c : cases) EXPECT_EQ(parseAttendanceMarkState(c.wire), c.state) << c.wire.toStdString();
}

AttendanceSummaryPerson person(const char* first, std::optional<double> rate) {
  AttendanceSummaryPerson p;
  p.firstName = QString::fromUtf8(first);
  p.attendanceRate = rate;
  return p;
}

TEST(AttendanceSummaryTest, PeopleByWorstRateThenWithoutRateTiesByLowerCasedName) {
  AttendanceSummary summary;
  summary.people = {person("bob", 0.5), person("Anna", std::nullopt), person("Carl", 0.2),
                    person("alice", 0.5), person("Dora", std::nullopt)};
  QStringList names;
  for (const AttendanceSummaryPerson& p : summary.peopleByWorstRate()) names.append(p.displayName());
  EXPECT_EQ(names, QStringList({u"Carl"_s, u"alice"_s, u"bob"_s, u"Anna"_s, u"Dora"_s}));
}

TEST(AttendanceSummaryTest, TheRibbonShowsTheLastEightHeldMeetings) {
  AttendanceSummary summary;
  for (int id = 1; id <= 12; ++id) {
    AttendanceSummaryMeeting m;
    m.id = id;
    m.status = id == 3 ? u"PENDING"_s : u" submitted"_s;
    m.didMeet = id != 5;
    summary.meetings.append(m);
  }
  QList<qint64> ids;
  for (const AttendanceSummaryMeeting& m : summary.ribbonMeetings()) ids.append(m.id);
  EXPECT_EQ(ids, (QList<qint64>{4, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(summary.meetings[4].isSkipped());
  EXPECT_FALSE(summary.meetings[2].isHeld());
}

TEST(AttendanceSummaryTest, ALaterMarkOfTheSameMeetingWins) {
  const Json json = Json::parse(R"({"userId": 5, "isLeader": false, "eligibleCount": 3, "attendedCount": 2,
      "excusedCount": 0, "marks": [{"meetingId": 1, "state": "ABSENT"}, {"meetingId": 2, "state": "present"},
      {"meetingId": 1, "state": "LATE"}]})");
  const AttendanceSummaryPerson p =
      AttendanceSummaryPerson::fromResponse(api::AttendanceSummaryPersonResponse::fromJson(json));
  EXPECT_EQ(p.marksByMeeting.size(), 2);
  EXPECT_EQ(p.marksByMeeting.value(1), AttendanceMarkState::late);
  EXPECT_EQ(p.marksByMeeting.value(2), AttendanceMarkState::present);
}

TEST(MyAttendanceTest, CountsRibbonAndNoMarks) {
  MyAttendance mine;
  const AttendanceMarkState states[] = {AttendanceMarkState::notInGroup, AttendanceMarkState::present,
                                        AttendanceMarkState::notHeld,    AttendanceMarkState::late,
                                        AttendanceMarkState::notMarked,  AttendanceMarkState::present};
  qint64 id = 0;
  for (const AttendanceMarkState s : states) mine.entries.append(MyAttendanceEntry{++id, {}, s});
  EXPECT_EQ(mine.countOf(AttendanceMarkState::present), 2);
  QList<qint64> ribbon;
  for (const MyAttendanceEntry& e : mine.ribbonEntries()) ribbon.append(e.meetingId);
  EXPECT_EQ(ribbon, (QList<qint64>{2, 4, 5, 6}));
  EXPECT_FALSE(mine.hasNoMarks());
  mine.entries = {MyAttendanceEntry{1, {}, AttendanceMarkState::notMarked},
                  MyAttendanceEntry{2, {}, AttendanceMarkState::notHeld}};
  EXPECT_TRUE(mine.hasNoMarks());
}

}  // namespace
}  // namespace halvoren
