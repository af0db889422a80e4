#include "foundation/time/date_time.h"

#include "foundation/time/time_testing.h"

#include <QtCore/QSet>

#include <array>
#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

// Local time is pinned to Berlin (UTC+1, UTC+2 in summer) so that local cases have one answer.
class DateTimeTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{"Europe/Berlin"};
};

struct WireCase {
  const char16_t* text;
  const char16_t* written;  // toIso8601String() of the parsed value
  const char16_t* instant;  // the same value in UTC
};

TEST_F(DateTimeTest, ReadsEveryWireFormAndWritesItBack) {
  const WireCase cases[] = {
      // Zones: the result is the instant, held in UTC.
      {u"2024-03-01T09:30:00Z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"2024-03-01T09:30:00z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"2024-03-01T09:30:00 Z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"2024-03-01T10:00:00+03:00", u"2024-03-01T07:00:00.000Z", u"2024-03-01T07:00:00.000Z"},
      {u"2024-03-01T10:00:00+0300", u"2024-03-01T07:00:00.000Z", u"2024-03-01T07:00:00.000Z"},
      {u"2024-03-01T10:00:00+03", u"2024-03-01T07:00:00.000Z", u"2024-03-01T07:00:00.000Z"},
      {u"2024-03-01T10:00:00 +03:00", u"2024-03-01T07:00:00.000Z", u"2024-03-01T07:00:00.000Z"},
      {u"2024-03-01T10:00:00-05:30", u"2024-03-01T15:30:00.000Z", u"2024-03-01T15:30:00.000Z"},
      {u"2024-03-01T01:00+03:00", u"2024-02-29T22:00:00.000Z", u"2024-02-29T22:00:00.000Z"},
      {u"2024-12-31T23:00:00-01:30", u"2025-01-01T00:30:00.000Z", u"2025-01-01T00:30:00.000Z"},
      // Separators: blank for T, no dashes or colons, hour alone.
      {u"2024-03-01 09:30:00Z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"20240301T093000Z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"2024-03-01T0930Z", u"2024-03-01T09:30:00.000Z", u"2024-03-01T09:30:00.000Z"},
      {u"2024-03-01T09Z", u"2024-03-01T09:00:00.000Z", u"2024-03-01T09:00:00.000Z"},
      // No zone: the device's local time (Berlin, UTC+1 in March, UTC+2 in July).
      {u"2024-03-01T09:30:00", u"2024-03-01T09:30:00.000", u"2024-03-01T08:30:00.000Z"},
      {u"2024-07-01 09:30", u"2024-07-01T09:30:00.000", u"2024-07-01T07:30:00.000Z"},
      {u"2024-03-01", u"2024-03-01T00:00:00.000", u"2024-02-29T23:00:00.000Z"},
      {u"20240301", u"2024-03-01T00:00:00.000", u"2024-02-29T23:00:00.000Z"},
      {u"202403-01", u"2024-03-01T00:00:00.000", u"2024-02-29T23:00:00.000Z"},
      // Fractions: up to six digits count, the rest is cut off, "," works as ".".
      {u"2024-03-01T09:30:00.5Z", u"2024-03-01T09:30:00.500Z", u"2024-03-01T09:30:00.500Z"},
      {u"2024-03-01T09:30:00.12Z", u"2024-03-01T09:30:00.120Z", u"2024-03-01T09:30:00.120Z"},
      {u"2024-03-01T09:30:00.123Z", u"2024-03-01T09:30:00.123Z", u"2024-03-01T09:30:00.123Z"},
      {u"2024-03-01T09:30:00.1234Z", u"2024-03-01T09:30:00.123400Z", u"2024-03-01T09:30:00.123400Z"},
      {u"2024-03-01T09:30:00.12345Z", u"2024-03-01T09:30:00.123450Z", u"2024-03-01T09:30:00.123450Z"},
      {u"2024-03-01T09:30:00.123456Z", u"2024-03-01T09:30:00.123456Z", u"2024-03-01T09:30:00.123456Z"},
      {u"2024-03-01T09:30:00.1234567Z", u"2024-03-01T09:30:00.123456Z", u"2024-03-01T09:30:00.123456Z"},
      {u"2024-03-01T09:30:00.9999999Z", u"2024-03-01T09:30:00.999999Z", u"2024-03-01T09:30:00.999999Z"},
      {u"2024-03-01T09:30:00.000001Z", u"2024-03-01T09:30:00.000001Z", u"2024-03-01T09:30:00.000001Z"},
      {u"2024-03-01T09:30:00,25Z", u"2024-03-01T09:30:00.250Z", u"2024-03-01T09:30:00.250Z"},
      {u"2024-03-01T09:30:00.5+01:00", u"2024-03-01T08:30:00.500Z", u"2024-03-01T08:30:00.500Z"},
      // Years: signed and six-digit forms; outside -9999..9999 written with a sign and six digits.
      {u"+002024-03-01T00:00:00Z", u"2024-03-01T00:00:00.000Z", u"2024-03-01T00:00:00.000Z"},
      {u"-002024-03-01T00:00:00Z", u"-2024-03-01T00:00:00.000Z", u"-2024-03-01T00:00:00.000Z"},
      {u"-010000-03-01T00:00:00Z", u"-010000-03-01T00:00:00.000Z", u"-010000-03-01T00:00:00.000Z"},
      {u"-0001-12-31T23:59:59Z", u"-0001-12-31T23:59:59.000Z", u"-0001-12-31T23:59:59.000Z"},
      {u"0000-02-29T00:00:00Z", u"0000-02-29T00:00:00.000Z", u"0000-02-29T00:00:00.000Z"},
      {u"10000-01-01T00:00:00Z", u"+010000-01-01T00:00:00.000Z", u"+010000-01-01T00:00:00.000Z"},
      {u"+275760-09-13T00:00:00Z", u"+275760-09-13T00:00:00.000Z", u"+275760-09-13T00:00:00.000Z"},
      // The year takes as many digits as leave a month and a day.
      {u"2024030112", u"+202403-01-12T00:00:00.000", u"+202403-01-11T23:00:00.000Z"},
      // Fields out of range carry over.
      {u"2024-13-01T00:00:00Z", u"2025-01-01T00:00:00.000Z", u"2025-01-01T00:00:00.000Z"},
      {u"2024-00-10T00:00:00Z", u"2023-12-10T00:00:00.000Z", u"2023-12-10T00:00:00.000Z"},
      {u"2024-02-30T00:00:00Z", u"2024-03-01T00:00:00.000Z", u"2024-03-01T00:00:00.000Z"},
      {u"2023-02-29T00:00:00Z", u"2023-03-01T00:00:00.000Z", u"2023-03-01T00:00:00.000Z"},
      {u"2100-02-29T00:00:00Z", u"2100-03-01T00:00:00.000Z", u"2100-03-01T00:00:00.000Z"},
      {u"2024-03-00T00:00:00Z", u"2024-02-29T00:00:00.000Z", u"2024-02-29T00:00:00.000Z"},
      {u"2024-03-01T24:00:00Z", u"2024-03-02T00:00:00.000Z", u"2024-03-02T00:00:00.000Z"},
      {u"2024-12-31T23:59:60Z", u"2025-01-01T00:00:00.000Z", u"2025-01-01T00:00:00.000Z"},
      {u"2024-03-01T10:99Z", u"2024-03-01T11:39:00.000Z", u"2024-03-01T11:39:00.000Z"},
      {u"2024-03-01T10:00+99:99", u"2024-02-26T05:21:00.000Z", u"2024-02-26T05:21:00.000Z"},
      {u"2024-02-30", u"2024-03-01T00:00:00.000", u"2024-02-29T23:00:00.000Z"},
  };
  for (const WireCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    const DateTime value = DateTime::parse(text);
    EXPECT_EQ(value.toIso8601String(), QString::fromUtf16(c.written));
    EXPECT_EQ(value.isUtc(), QString::fromUtf16(c.written).endsWith(u'Z'));
    EXPECT_EQ(value.toUtc().toIso8601String(), QString::fromUtf16(c.instant));
    EXPECT_EQ(DateTime::tryParse(text), value);
    // What is written reads back as the same value.
    EXPECT_EQ(DateTime::parse(value.toIso8601String()), value);
  }
}

TEST_F(DateTimeTest, RejectsTextOutsideTheGrammar) {
  const char16_t* cases[] = {
      u"",
      u"abc",
      u"12:00",
      u"2024-3-1",
      u"2024-03-1",
      u"2024/03/01",
      u"2024--03-01",
      u"124-03-01",
      u"1234567-01-01",
      u"2024-03-01T",
      u"2024-03-01t09:30",
      u"2024-03-01T9:30",
      u"2024-03-01T09:3",
      u"2024-03-01T09:30:00.",
      u"2024-03-01T09:30:00.5.5",
      u"2024-03-01T09:30.5Z",
      u"2024-03-01Z",
      u"2024-03-01T09:30:00+3",
      u"2024-03-01T09:30:00+03:0",
      u"2024-03-01T09:30:00  Z",
      u"2024-03-01T09:30:00 ",
      u"2024-03-01T09:30:00GMT",
      u"2024-03-01T09:30:00Z\n",
      u"2024-03-01\n",
      u" 2024-03-01",
      u"2024-03-01 ",
      u"2024030112Z",
      u"\uff12\uff10\uff12\uff14-03-01",  // full-width digits
  };
  for (const char16_t* c : cases) {
    const QString text = QString::fromUtf16(c);
    SCOPED_TRACE(text.toStdString());
    try {
      DateTime::parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const DateFormatException& e) {
      EXPECT_EQ(e.message(), u"Invalid date format"_s);
      EXPECT_EQ(e.source(), text);
      EXPECT_EQ(e.offset(), std::nullopt);
    }
    EXPECT_EQ(DateTime::tryParse(text), std::nullopt);
  }
}

TEST_F(DateTimeTest, RejectsInstantsBeyondHundredMillionDays) {
  for (const auto text : {u"+275760-09-13T00:00:00.001Z", u"-271821-04-19T23:59:59.999Z", u"+999999-01-01"}) {
    SCOPED_TRACE(QString::fromUtf16(text).toStdString());
    try {
      DateTime::parse(QString::fromUtf16(text));
      ADD_FAILURE() << "parsed";
    } catch (const DateFormatException& e) {
      EXPECT_EQ(e.message(), u"Time out of range"_s);
    }
    EXPECT_EQ(DateTime::tryParse(QString::fromUtf16(text)), std::nullopt);
  }
  EXPECT_EQ(DateTime::parse(u"-271821-04-20T00:00:00Z").millisecondsSinceEpoch(), -8'640'000'000'000'000);
  EXPECT_THROW(DateTime::utc(275760, 9, 13, 0, 0, 0, 0, 1), std::out_of_range);
  EXPECT_THROW(DateTime::local(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
               std::out_of_range);
  EXPECT_THROW(DateTime::fromMillisecondsSinceEpoch(8'640'000'000'000'001), std::out_of_range);
  EXPECT_THROW(DateTime::fromMicrosecondsSinceEpoch(std::numeric_limits<qint64>::min()), std::out_of_range);
}

TEST_F(DateTimeTest, FieldsBeforeTheEpochFloorTowardThePast) {
  struct Case {
    qint64 us;
    qint64 ms;
    const char16_t* written;
  };
  const Case cases[] = {
      {-1, -1, u"1969-12-31T23:59:59.999999Z"},
      {-500, -1, u"1969-12-31T23:59:59.999500Z"},
      {-1000, -1, u"1969-12-31T23:59:59.999Z"},
      {-1001, -2, u"1969-12-31T23:59:59.998999Z"},
      {-86'400'000'000, -86'400'000, u"1969-12-31T00:00:00.000Z"},
      {1'500, 1, u"1970-01-01T00:00:00.001500Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.us);
    const DateTime value = DateTime::fromMicrosecondsSinceEpoch(c.us, true);
    EXPECT_EQ(value.millisecondsSinceEpoch(), c.ms);
    EXPECT_EQ(value.toIso8601String(), QString::fromUtf16(c.written));
  }
  const DateTime justBefore = DateTime::fromMicrosecondsSinceEpoch(-1, true);
  EXPECT_EQ(justBefore.millisecond(), 999);
  EXPECT_EQ(justBefore.microsecond(), 999);
  EXPECT_EQ(justBefore.weekday(), 3);  // Wednesday 31 December 1969
  EXPECT_EQ(justBefore.date(), QDate(1969, 12, 31));
  EXPECT_EQ(justBefore.time(), QTime(23, 59, 59, 999));
}

TEST_F(DateTimeTest, ReadsFieldsInItsOwnKind) {
  const DateTime instant = DateTime::utc(2024, 6, 30, 23, 15, 7, 250, 40);
  const DateTime local = instant.toLocal();
  EXPECT_EQ(local - instant, DateTime::Microseconds(0));
  EXPECT_TRUE(local.isAtSameMomentAs(instant));
  EXPECT_EQ((std::array{instant.year(), instant.month(), instant.day(), instant.hour(), instant.weekday()}),
            (std::array{2024, 6, 30, 23, 7}));
  EXPECT_EQ((std::array{local.year(), local.month(), local.day(), local.hour(), local.weekday()}),
            (std::array{2024, 7, 1, 1, 1}));
  EXPECT_EQ((std::array{local.minute(), local.second(), local.millisecond(), local.microsecond()}),
            (std::array{15, 7, 250, 40}));
  EXPECT_EQ(local.date(), QDate(2024, 7, 1));
  EXPECT_EQ(local.time(), QTime(1, 15, 7, 250));
  EXPECT_EQ(local.toIso8601String(), u"2024-07-01T01:15:07.250040"_s);
  EXPECT_EQ(instant.toIso8601String(), u"2024-06-30T23:15:07.250040Z"_s);
}

TEST_F(DateTimeTest, FollowsTheProcessTimeZoneWhenItChanges) {
  const DateTime instant = DateTime::parse(u"2024-07-01T12:00:00Z");
  EXPECT_EQ(instant.toLocal().hour(), 14);
  {
    ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(instant.toLocal().hour(), 21);
    EXPECT_EQ(DateTime::parse(u"2024-07-01T21:00").toUtc(), instant);
    {
      ScopedTimeZone newYork("America/New_York");
      EXPECT_EQ(instant.toLocal().toIso8601String(), u"2024-07-01T08:00:00.000"_s);
      EXPECT_EQ(DateTime::local(2024, 7, 1, 8).toUtc(), instant);
    }
    EXPECT_EQ(instant.toLocal().hour(), 21);
  }
  EXPECT_EQ(instant.toLocal().hour(), 14);
}

TEST_F(DateTimeTest, BuildsFromFieldsCarryingOverflowIntoTheNextUnit) {
  struct Case {
    DateTime built;
    const char16_t* written;
  };
  const Case cases[] = {
      {DateTime::utc(2024), u"2024-01-01T00:00:00.000Z"},
      {DateTime::utc(2024, 13, 1), u"2025-01-01T00:00:00.000Z"},
      {DateTime::utc(2024, 0, 1), u"2023-12-01T00:00:00.000Z"},
      {DateTime::utc(2024, -11, 1), u"2023-01-01T00:00:00.000Z"},
      {DateTime::utc(2024, -12, 1), u"2022-12-01T00:00:00.000Z"},
      {DateTime::utc(2024, 2, 30), u"2024-03-01T00:00:00.000Z"},
      {DateTime::utc(2024, 1, 366), u"2024-12-31T00:00:00.000Z"},
      {DateTime::utc(2024, 1, 1, 0, 0, 0, 0, -1), u"2023-12-31T23:59:59.999999Z"},
      {DateTime::utc(2024, 1, 1, 0, 0, 0, 1000, 1000), u"2024-01-01T00:00:01.001Z"},
      {DateTime::utc(2024, 1, 1, -1, 90), u"2024-01-01T00:30:00.000Z"},
      {DateTime::local(2024, 12, 31, 24), u"2025-01-01T00:00:00.000"},
      {DateTime::local(2024, 3, 1, 9, 30, 0, 0, 7), u"2024-03-01T09:30:00.000007"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.written).toStdString());
    EXPECT_EQ(c.built.toIso8601String(), QString::fromUtf16(c.written));
  }
}

TEST_F(DateTimeTest, LocalTimesTheZoneSkipsOrRepeats) {
  // Berlin jumps from 02:00 to 03:00 on 31 March 2024 and back from 03:00 to 02:00 on 27 October 2024.
  const DateTime skipped = DateTime::local(2024, 3, 31, 2, 30);
  EXPECT_EQ(skipped.toIso8601String(), u"2024-03-31T03:30:00.000"_s);
  EXPECT_EQ(skipped.toUtc().toIso8601String(), u"2024-03-31T01:30:00.000Z"_s);
  EXPECT_EQ(DateTime::parse(u"2024-03-31T02:30"), skipped);

  const DateTime repeated = DateTime::local(2024, 10, 27, 2, 30);
  EXPECT_EQ(repeated.toIso8601String(), u"2024-10-27T02:30:00.000"_s);
  EXPECT_EQ(repeated.toUtc().toIso8601String(), u"2024-10-27T00:30:00.000Z"_s);
  // Both readings exist; the later one is an hour on and reads the same.
  EXPECT_EQ((repeated + std::chrono::hours(1)).toIso8601String(), u"2024-10-27T02:30:00.000"_s);

  // Just around the jumps.
  EXPECT_EQ(DateTime::local(2024, 3, 31, 1, 59, 59).toUtc().toIso8601String(), u"2024-03-31T00:59:59.000Z"_s);
  EXPECT_EQ(DateTime::local(2024, 3, 31, 3).toUtc().toIso8601String(), u"2024-03-31T01:00:00.000Z"_s);
  EXPECT_EQ(DateTime::local(2024, 10, 27, 3).toUtc().toIso8601String(), u"2024-10-27T02:00:00.000Z"_s);
}

TEST_F(DateTimeTest, EqualityNeedsTheSameInstantAndKind) {
  const DateTime utc = DateTime::parse(u"2024-03-01T09:30:00Z");
  const DateTime local = utc.toLocal();
  const DateTime later = utc + std::chrono::microseconds(1);

  EXPECT_NE(utc, local);
  EXPECT_TRUE(utc.isAtSameMomentAs(local));
  EXPECT_FALSE(utc < local);
  EXPECT_FALSE(local < utc);
  EXPECT_TRUE(utc < later);
  EXPECT_TRUE(later.isAfter(utc));
  EXPECT_EQ(later - utc, std::chrono::microseconds(1));
  EXPECT_EQ(later - std::chrono::microseconds(1), utc);

  EXPECT_EQ(DateTime::parse(u"2024-03-01T10:30:00+01:00"), utc);
  EXPECT_EQ(qHash(DateTime::parse(u"2024-03-01T10:30:00+01:00")), qHash(utc));
  const QSet<DateTime> set{utc, local, later, DateTime::parse(u"20240301T093000Z")};
  EXPECT_EQ(set, (QSet<DateTime>{utc, local, later}));
}

TEST_F(DateTimeTest, ConvertsToAndFromQDateTime) {
  const DateTime utc = DateTime::parse(u"2024-03-01T09:30:00.123456Z");
  const QDateTime asQt = utc.toQDateTime();
  EXPECT_EQ(asQt.timeSpec(), Qt::UTC);
  EXPECT_EQ(asQt, QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0, 123), Qt::UTC));
  EXPECT_EQ(DateTime::fromQDateTime(asQt), DateTime::parse(u"2024-03-01T09:30:00.123Z"));

  const QDateTime localQt = utc.toLocal().toQDateTime();
  EXPECT_EQ(localQt.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(localQt.time(), QTime(10, 30, 0, 123));
  EXPECT_FALSE(DateTime::fromQDateTime(localQt).isUtc());

  const QDateTime withOffset(QDate(2024, 3, 1), QTime(12, 30), Qt::OffsetFromUTC, 3 * 3600);
  EXPECT_EQ(DateTime::fromQDateTime(withOffset), DateTime::parse(u"2024-03-01T09:30:00Z"));
  EXPECT_EQ(DateTime::fromQDateTime(QDateTime()), DateTime());
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(-1, true),
            DateTime::fromMicrosecondsSinceEpoch(-1000, true));
}

}  // namespace
}  // namespace halvoren::foundation
