#include "app/features/church/presentation/visit/next_service.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;

ChurchVisitStrings nextServiceStringsIn(const char* language) {
  return ChurchVisitStrings(lookupAppLocalizations(QString::fromLatin1(language)));
}

// 2026-12-27 is a Sunday.
QDateTime wall(int day, int hour, int minute, int second = 0) {
  return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), Qt::UTC);
}

ServiceSlot serviceSlot(int weekday, const QString& start, const QString& end = u"12:00"_s) {
  return ServiceSlot{.weekday = weekday, .start = start, .end = end, .note = std::nullopt};
}

TEST(ParseHhMmTest, ReadsHoursAndMinutesAndNothingElse) {
  struct Case {
    QString text;
    std::optional<std::chrono::seconds> value;
  };
  const Case cases[] = {
      {u"10:00"_s, 10h},
      {u"9:5"_s, 9h + 5min},
      {u"09:05"_s, 9h + 5min},
      {u"0:00"_s, 0s},
      {u"23:59"_s, 23h + 59min},
      {u"24:00"_s, std::nullopt},
      {u"10"_s, std::nullopt},
      {u"10:00:00"_s, std::nullopt},
      {u"ab:cd"_s, std::nullopt},
      {u"10:60"_s, std::nullopt},
      {u"-1:00"_s, std::nullopt},
      {u"10:"_s, std::nullopt},
      {u":30"_s, std::nullopt},
      {u""_s, std::nullopt},
      {u"10.5:00"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(parseHhMm(c.text), c.value);
  }
}

TEST(NextServiceOccurrenceTest, FindsTheNextServiceOnTheChurchesClock) {
  const QList<ServiceSlot> sundayTwiceAndWednesday = {serviceSlot(7, u"10:00"_s), serviceSlot(7, u"18:00"_s),
                                                      serviceSlot(3, u"19:00"_s)};
  struct Case {
    const char* name;
    QList<ServiceSlot> serviceSlots;
    QDateTime now;
    std::optional<qsizetype> index;
    QDateTime startsAt;
    int days;
    QString en;
    QString ru;
  };
  const Case cases[] = {
      {"later today wins over next week and midweek", sundayTwiceAndWednesday, wall(27, 11, 30), 1,
       wall(27, 18, 0), 0, u"Sunday, 18:00 · today"_s, u"Воскресенье, 18:00 · сегодня"_s},
      {"starting this very minute is next week's",
       {serviceSlot(7, u"18:00"_s)},
       wall(27, 18, 0),
       0,
       QDateTime(QDate(2027, 1, 3), QTime(18, 0), Qt::UTC),
       7,
       u"Sunday, 18:00 · in 7 d."_s,
       u"Воскресенье, 18:00 · через 7 дн."_s},
      {"a second later it is next week's too",
       {serviceSlot(7, u"18:00"_s)},
       wall(27, 18, 0, 1),
       0,
       QDateTime(QDate(2027, 1, 3), QTime(18, 0), Qt::UTC),
       7,
       u"Sunday, 18:00 · in 7 d."_s,
       u"Воскресенье, 18:00 · через 7 дн."_s},
      {"a minute before it is today's",
       {serviceSlot(7, u"18:00"_s)},
       wall(27, 17, 59),
       0,
       wall(27, 18, 0),
       0,
       u"Sunday, 18:00 · today"_s,
       u"Воскресенье, 18:00 · сегодня"_s},
      {"Saturday evening before a Sunday morning",
       {serviceSlot(7, u"09:00"_s)},
       wall(26, 20, 0),
       0,
       wall(27, 9, 0),
       1,
       u"Sunday, 09:00 · tomorrow"_s,
       u"Воскресенье, 09:00 · завтра"_s},
      {"midweek after both Sunday services",
       {serviceSlot(7, u"10:00"_s), serviceSlot(3, u"19:00"_s)},
       wall(27, 20, 0),
       1,
       wall(30, 19, 0),
       3,
       u"Wednesday, 19:00 · in 3 d."_s,
       u"Среда, 19:00 · через 3 дн."_s},
      {"two equal serviceSlots: the first is chosen",
       {serviceSlot(5, u"19:00"_s), serviceSlot(5, u"19:00"_s)},
       wall(27, 11, 30),
       0,
       QDateTime(QDate(2027, 1, 1), QTime(19, 0), Qt::UTC),
       5,
       u"Friday, 19:00 · in 5 d."_s,
       u"Пятница, 19:00 · через 5 дн."_s},
      {"the start is shown as stored",
       {serviceSlot(1, u"9:5"_s)},
       wall(27, 11, 30),
       0,
       wall(28, 9, 5),
       1,
       u"Monday, 9:5 · tomorrow"_s,
       u"Понедельник, 9:5 · завтра"_s},
      {"unreadable starts take no part",
       {serviceSlot(7, u"24:00"_s), serviceSlot(7, u"10:00:00"_s), serviceSlot(2, u"10:00"_s)},
       wall(27, 11, 30),
       2,
       wall(29, 10, 0),
       2,
       u"Tuesday, 10:00 · in 2 d."_s,
       u"Вторник, 10:00 · через 2 дн."_s},
      {"across the turn of the year",
       {serviceSlot(4, u"08:00"_s)},
       wall(31, 9, 0),
       0,
       QDateTime(QDate(2027, 1, 7), QTime(8, 0), Qt::UTC),
       7,
       u"Thursday, 08:00 · in 7 d."_s,
       u"Четверг, 08:00 · через 7 дн."_s},
      {"none readable",
       {serviceSlot(7, u"24:00"_s), serviceSlot(3, u"ab:cd"_s)},
       wall(27, 11, 30),
       std::nullopt,
       {},
       0,
       {},
       {}},
      {"no serviceSlots", {}, wall(27, 11, 30), std::nullopt, {}, 0, {}, {}},
  };
  const ChurchVisitStrings en = nextServiceStringsIn("en");
  const ChurchVisitStrings ru = nextServiceStringsIn("ru");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<NextService> next = nextServiceOccurrence(c.serviceSlots, c.now);
    ASSERT_EQ(next.has_value(), c.index.has_value());
    if (!next) continue;
    EXPECT_EQ(next->slotIndex, *c.index);
    EXPECT_EQ(next->slot, c.serviceSlots[*c.index]);
    EXPECT_EQ(next->startsAt, c.startsAt);
    EXPECT_EQ(next->daysFromToday, c.days);
    EXPECT_EQ(formatNextService(en, *next), c.en);
    EXPECT_EQ(formatNextService(ru, *next), c.ru);
  }
}

TEST(WeekdayLabelTest, NamesEveryWeekdayAndTakesAnythingElseForSunday) {
  struct Case {
    int weekday;
    QString en;
    QString ru;
  };
  const Case cases[] = {
      {1, u"Monday"_s, u"Понедельник"_s}, {2, u"Tuesday"_s, u"Вторник"_s},
      {3, u"Wednesday"_s, u"Среда"_s},    {4, u"Thursday"_s, u"Четверг"_s},
      {5, u"Friday"_s, u"Пятница"_s},     {6, u"Saturday"_s, u"Суббота"_s},
      {7, u"Sunday"_s, u"Воскресенье"_s}, {0, u"Sunday"_s, u"Воскресенье"_s},
      {8, u"Sunday"_s, u"Воскресенье"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weekday);
    EXPECT_EQ(weekdayLabel(nextServiceStringsIn("en"), c.weekday), c.en);
    EXPECT_EQ(weekdayLabel(nextServiceStringsIn("ru"), c.weekday), c.ru);
  }
}

// The device is in Moscow; it is Saturday 26 December, 23:00 there (20:00 UTC).
TEST(NowInChurchTimezoneTest, ReadsTheChurchesClockAndTheDevicesForAnUnknownZone) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  foundation::FakeClock clock(DateTime::utc(2026, 12, 26, 20, 0, 0));
  struct Case {
    std::optional<QString> zone;
    QDateTime wallClock;
  };
  const Case cases[] = {
      {u"Asia/Vladivostok"_s, wall(27, 6, 0)},
      {u"  Asia/Vladivostok\n"_s, wall(27, 6, 0)},
      {u"Europe/Moscow"_s, wall(26, 23, 0)},
      {u"Europe/Kaliningrad"_s, wall(26, 22, 0)},
      {u"UTC"_s, wall(26, 20, 0)},
      {u"Asia/Kamchatka"_s, wall(27, 8, 0)},
      // Not in the table: the device's own clock.
      {u"Europe/Berlin"_s, wall(26, 23, 0)},
      {u"asia/vladivostok"_s, wall(26, 23, 0)},
      {u""_s, wall(26, 23, 0)},
      {u"   "_s, wall(26, 23, 0)},
      {std::nullopt, wall(26, 23, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone.value_or(u"<none>"_s).toStdString());
    EXPECT_EQ(nowInChurchTimezone(clock, c.zone), c.wallClock);
  }
}

TEST(NowInChurchTimezoneTest, TheChurchesTodayDecidesTheNextService) {
  foundation::ScopedTimeZone moscow("Europe/Moscow");
  foundation::FakeClock clock(DateTime::utc(2026, 12, 26, 20, 0, 0));  // Saturday 23:00 in Moscow
  const QList<ServiceSlot> serviceSlots = {serviceSlot(7, u"10:00"_s), serviceSlot(6, u"23:30"_s)};
  const ChurchVisitStrings en = nextServiceStringsIn("en");

  // In Vladivostok it is already Sunday 06:00: Saturday's late service has passed.
  const auto far = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(clock, u"Asia/Vladivostok"_s));
  ASSERT_TRUE(far);
  EXPECT_EQ(formatNextService(en, *far), u"Sunday, 10:00 · today"_s);

  const auto home = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(clock, u"Europe/Moscow"_s));
  ASSERT_TRUE(home);
  EXPECT_EQ(formatNextService(en, *home), u"Saturday, 23:30 · today"_s);

  // A zone the table does not know reads the device's clock (Moscow) again.
  const auto unknown = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(clock, u"America/New_York"_s));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(*unknown, *home);
}

TEST(NowInChurchTimezoneTest, ADeviceInAnotherZoneSeesTheChurchesNextService) {
  const QList<ServiceSlot> serviceSlots = {serviceSlot(7, u"10:00"_s), serviceSlot(6, u"23:30"_s)};
  for (const char* device : {"Europe/Moscow", "America/New_York", "Asia/Tokyo", "Europe/Berlin"}) {
    SCOPED_TRACE(device);
    foundation::ScopedTimeZone zone(device);
    foundation::FakeClock clock(DateTime::utc(2026, 12, 26, 20, 0, 0));
    const auto next = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(clock, u"Asia/Vladivostok"_s));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slotIndex, 0);
    EXPECT_EQ(next->daysFromToday, 0);
  }
}

}  // namespace
}  // namespace halvoren
