#include "foundation/time/calendar.h"

#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren::foundation {
namespace {

class CalendarTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(CalendarTest, StartOfLocalDayIsTheFirstInstantTheClockShowsThatDay) {
  struct Case {
    const char* zone;
    QDate date;
    const char16_t* local;
    const char16_t* utc;
  };
  const Case cases[] = {
      {"Europe/Berlin", QDate(2024, 1, 15), u"2024-01-15T00:00:00.000", u"2024-01-14T23:00:00.000Z"},
      // The night Berlin jumps from 02:00 to 03:00 still has its midnight.
      {"Europe/Berlin", QDate(2024, 3, 31), u"2024-03-31T00:00:00.000", u"2024-03-30T23:00:00.000Z"},
      {"Europe/Berlin", QDate(2024, 10, 27), u"2024-10-27T00:00:00.000", u"2024-10-26T22:00:00.000Z"},
      // São Paulo jumped from 00:00 to 01:00 on 4 November 2018: that day began at 01:00.
      {"America/Sao_Paulo", QDate(2018, 11, 4), u"2018-11-04T01:00:00.000", u"2018-11-04T03:00:00.000Z"},
      {"America/Sao_Paulo", QDate(2018, 11, 5), u"2018-11-05T00:00:00.000", u"2018-11-05T02:00:00.000Z"},
      // ... and set it back from 00:00 to 23:00 on 17 February 2019: the 16th has its last hour twice, and
      // the 17th begins once, in the later offset.
      {"America/Sao_Paulo", QDate(2019, 2, 17), u"2019-02-17T00:00:00.000", u"2019-02-17T03:00:00.000Z"},
      // A made-up zone whose clock jumps from 23:30 to 00:30: 1 April begins at 00:30, not an hour after
      // midnight.
      {"XST-1XDT,M3.5.0/23:30,M10.5.0/3", QDate(2024, 4, 1), u"2024-04-01T00:30:00.000",
       u"2024-03-31T22:30:00.000Z"},
      {"Asia/Tokyo", QDate(1, 1, 1), u"0001-01-01T00:00:00.000", u"0000-12-31T14:41:01.000Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.date.toString(Qt::ISODate).toStdString());
    ScopedTimeZone zone(c.zone);
    const DateTime start = startOfLocalDay(c.date);
    EXPECT_FALSE(start.isUtc());
    EXPECT_EQ(start.toIso8601String(), QString::fromUtf16(c.local));
    EXPECT_EQ(start.toUtc().toIso8601String(), QString::fromUtf16(c.utc));
    EXPECT_EQ(start.date(), c.date);
    // Nothing earlier belongs to that day.
    EXPECT_EQ((start - 1us).date(), c.date.addDays(-1));
  }
}

TEST_F(CalendarTest, AddCalendarDaysKeepsTheWallClockAcrossDaylightSavingChanges) {
  struct Case {
    DateTime from;
    int days;
    const char16_t* to;
    std::chrono::hours elapsed;
  };
  const Case cases[] = {
      // Berlin springs forward in the night to 31 March and falls back in the night to 27 October.
      {DateTime::local(2024, 3, 30, 12), 1, u"2024-03-31T12:00:00.000", 23h},
      {DateTime::local(2024, 3, 31, 12), -1, u"2024-03-30T12:00:00.000", -23h},
      {DateTime::local(2024, 10, 26, 12), 1, u"2024-10-27T12:00:00.000", 25h},
      {DateTime::local(2024, 3, 1, 8), 61, u"2024-05-01T08:00:00.000", 61 * 24h - 1h},
      {DateTime::local(2024, 12, 31, 23, 59, 59, 999, 999), 1, u"2025-01-01T23:59:59.999999", 24h},
      {DateTime::local(2024, 3, 1), 0, u"2024-03-01T00:00:00.000", 0h},
      // A UTC value counts UTC days, which are always 24 hours.
      {DateTime::utc(2024, 3, 30, 12), 1, u"2024-03-31T12:00:00.000Z", 24h},
      {DateTime::utc(2024, 2, 28, 12), 2, u"2024-03-01T12:00:00.000Z", 48h},
      {DateTime::utc(2023, 2, 28, 12), 366, u"2024-02-29T12:00:00.000Z", 366 * 24h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toIso8601String().toStdString() + " + " + std::to_string(c.days));
    const DateTime to = addCalendarDays(c.from, c.days);
    EXPECT_EQ(to.toIso8601String(), QString::fromUtf16(c.to));
    EXPECT_EQ(to - c.from, c.elapsed);
  }
}

TEST_F(CalendarTest, AddCalendarDaysIntoASkippedHourMovesPastIt) {
  // 02:30 does not exist on 31 March in Berlin; it becomes 03:30, as DateTime::local makes it.
  const DateTime to = addCalendarDays(DateTime::local(2024, 3, 30, 2, 30), 1);
  EXPECT_EQ(to, DateTime::local(2024, 3, 31, 2, 30));
  EXPECT_EQ(to.toIso8601String(), u"2024-03-31T03:30:00.000"_s);
}

TEST_F(CalendarTest, AddCalendarMonthsCutsTheDayToTheMonthsLength) {
  struct Case {
    DateTime from;
    int months;
    const char16_t* to;
  };
  const Case cases[] = {
      {DateTime::local(2024, 1, 31, 9, 15), 1, u"2024-02-29T09:15:00.000"},
      {DateTime::local(2023, 1, 31, 9, 15), 1, u"2023-02-28T09:15:00.000"},
      {DateTime::local(2024, 3, 31, 9, 15), -1, u"2024-02-29T09:15:00.000"},
      {DateTime::local(2024, 5, 31), 13, u"2025-06-30T00:00:00.000"},
      {DateTime::local(2024, 12, 15), 1, u"2025-01-15T00:00:00.000"},
      {DateTime::local(2024, 1, 15), -1, u"2023-12-15T00:00:00.000"},
      {DateTime::local(2024, 2, 29), -12, u"2023-02-28T00:00:00.000"},
      {DateTime::local(2024, 2, 29), -48, u"2020-02-29T00:00:00.000"},
      // Across the change to summer time the wall clock stays at 12:00.
      {DateTime::local(2024, 2, 15, 12), 1, u"2024-03-15T12:00:00.000"},
      {DateTime::local(2024, 3, 15, 12, 0, 0, 1, 2), 1, u"2024-04-15T12:00:00.001002"},
      {DateTime::utc(2024, 8, 31, 23, 30), 1, u"2024-09-30T23:30:00.000Z"},
      {DateTime::utc(2024, 1, 31), 0, u"2024-01-31T00:00:00.000Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.toIso8601String().toStdString() + " + " + std::to_string(c.months));
    EXPECT_EQ(addCalendarMonths(c.from, c.months).toIso8601String(), QString::fromUtf16(c.to));
  }
}

TEST_F(CalendarTest, SameCalendarDayReadsEachValueInItsOwnKind) {
  const DateTime lateUtc = DateTime::utc(2024, 3, 1, 23, 30);  // 00:30 on 2 March in Berlin
  EXPECT_FALSE(isSameCalendarDay(lateUtc, lateUtc.toLocal()));
  EXPECT_TRUE(isSameCalendarDay(lateUtc, DateTime::utc(2024, 3, 1)));
  EXPECT_TRUE(isSameCalendarDay(lateUtc.toLocal(), DateTime::local(2024, 3, 2, 23, 59, 59, 999, 999)));
  EXPECT_TRUE(isSameCalendarDay(lateUtc, DateTime::local(2024, 3, 1, 12)));
  EXPECT_FALSE(isSameCalendarDay(DateTime::local(2024, 3, 1), DateTime::local(2023, 3, 1)));
}

TEST_F(CalendarTest, CalendarDaysBetweenCountsDatesNotHours) {
  EXPECT_EQ(calendarDaysBetween(QDate(2024, 3, 30), QDate(2024, 4, 1)), 2);
  EXPECT_EQ(calendarDaysBetween(QDate(2024, 4, 1), QDate(2024, 3, 30)), -2);
  EXPECT_EQ(calendarDaysBetween(QDate(2024, 3, 1), QDate(2024, 3, 1)), 0);
  EXPECT_EQ(calendarDaysBetween(QDate(2024, 1, 1), QDate(2025, 1, 1)), 366);
  // Local midnights around a 23-hour day are still one calendar day apart.
  const DateTime saturday = startOfLocalDay(QDate(2024, 3, 30));
  const DateTime sunday = startOfLocalDay(QDate(2024, 3, 31));
  EXPECT_EQ(sunday - saturday, 24h);
  EXPECT_EQ(calendarDaysBetween(saturday.date(), sunday.date()), 1);
  EXPECT_EQ(startOfLocalDay(QDate(2024, 4, 1)) - sunday, 23h);
}

}  // namespace
}  // namespace halvoren::foundation
