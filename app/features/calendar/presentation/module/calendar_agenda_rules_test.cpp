// The rules every calendar view shares: dots per calendar and day, days an occurrence covers, the colour an
// occurrence takes, the agenda pane's week across a month end, and which calendars take new events.
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"

#include "app/features/calendar/domain/calendar_colors.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

CalendarOccurrence at(const char* id, qint64 calendarId, DateTime start, std::optional<DateTime> end = {}) {
  CalendarOccurrence o;
  o.occurrenceId = QString::fromLatin1(id);
  o.calendarId = calendarId;
  o.eventId = calendarId * 100;
  o.title = o.occurrenceId;
  o.start = start;
  o.end = end;
  return o;
}

Calendar calendarWith(qint64 id, std::optional<QString> base = {}, std::optional<QString> own = {}) {
  Calendar c;
  c.id = id;
  c.name = u"C"_s + QString::number(id);
  c.baseColor = std::move(base);
  c.colorOverride = std::move(own);
  return c;
}

QStringList ids(const QList<CalendarOccurrence>& list) {
  QStringList out;
  for (const auto& o : list) out << o.occurrenceId;
  return out;
}

TEST(CalendarAgendaRulesTest, ADayShowsOneDotPerCalendarInTheOrderOfTheirFirstOccurrence) {
  const QDate day(2026, 3, 10);
  QList<CalendarOccurrence> occurrences;
  // Six calendars, given out of time order; calendar 3 twice.
  const int hours[] = {15, 9, 12, 8, 18, 11};
  for (int i = 0; i < 6; ++i)
    occurrences << at(QByteArray::number(i).constData(), i + 1, DateTime::local(2026, 3, 10, hours[i]));
  occurrences << at("again", 3, DateTime::local(2026, 3, 10, 7));
  CalendarsById calendars;
  for (int i = 1; i <= 6; ++i) calendars.insert(i, calendarWith(i, u"#0000%1"_s.arg(i, 2, 10, QChar(u'0'))));
  const QList<QColor> dots = calendarDayDots(foldCalendarOccurrencesByDay(occurrences), day, calendars);
  // By earliest start: 3 (07:00), 4 (08:00), 2 (09:00), 6 (11:00), 1 (15:00), 5 (18:00).
  QList<QColor> expected;
  for (int id : {3, 4, 2, 6, 1, 5}) expected << QColor(0, 0, id);
  EXPECT_EQ(dots, expected);
  EXPECT_TRUE(
      calendarDayDots(foldCalendarOccurrencesByDay(occurrences), day.addDays(1), calendars).isEmpty());
}

TEST(CalendarAgendaRulesTest, HiddenCalendarsGiveNoDotsNorTiles) {
  const QList<CalendarOccurrence> occurrences = {at("a", 1, DateTime::local(2026, 3, 10, 9)),
                                                 at("b", 2, DateTime::local(2026, 3, 10, 10)),
                                                 at("c", 1, DateTime::local(2026, 3, 11, 10))};
  EXPECT_EQ(ids(visibleCalendarOccurrences(occurrences, {1})), (QStringList{u"a"_s, u"c"_s}));
  EXPECT_TRUE(visibleCalendarOccurrences(occurrences, {}).isEmpty());
}

TEST(CalendarAgendaRulesTest, OccurrencesFallOnEveryDayTheyCoverSortedByStart) {
  const QList<CalendarOccurrence> occurrences = {
      at("night", 1, DateTime::local(2026, 3, 10, 22), DateTime::local(2026, 3, 11, 2)),
      at("to-midnight", 1, DateTime::local(2026, 3, 10, 20), DateTime::local(2026, 3, 11, 0)),
      at("morning", 1, DateTime::local(2026, 3, 11, 1)),
      at("early", 1, DateTime::local(2026, 3, 10, 6)),
  };
  const CalendarOccurrencesByDay byDay = foldCalendarOccurrencesByDay(occurrences);
  EXPECT_EQ(byDay.keys(), (QList<QDate>{QDate(2026, 3, 10), QDate(2026, 3, 11)}));
  EXPECT_EQ(ids(byDay.value(QDate(2026, 3, 10))), (QStringList{u"early"_s, u"to-midnight"_s, u"night"_s}));
  EXPECT_EQ(ids(byDay.value(QDate(2026, 3, 11))), (QStringList{u"night"_s, u"morning"_s}));
}

TEST(CalendarAgendaRulesTest, AnOverrideWinsOverEveryServerColour) {
  struct Case {
    std::optional<QString> own;
    std::optional<QString> occurrence;
    std::optional<QString> base;
    bool listed;
    QColor expected;
  };
  const Case cases[] = {
      {u"#112233"_s, u"#445566"_s, u"#778899"_s, true, QColor(0x11, 0x22, 0x33)},
      {u"junk"_s, u"#445566"_s, u"#778899"_s, true, QColor(0x44, 0x55, 0x66)},
      {std::nullopt, u"nope"_s, u"#778899"_s, true, QColor(0x77, 0x88, 0x99)},
      {std::nullopt, std::nullopt, std::nullopt, true, fallbackCalendarColor(11)},
      {std::nullopt, u"#445566"_s, std::nullopt, false, QColor(0x44, 0x55, 0x66)},
      {std::nullopt, std::nullopt, std::nullopt, false, fallbackCalendarColor(11)},
  };
  for (const Case& c : cases) {
    CalendarOccurrence o = at("x", 11, DateTime::local(2026, 3, 10, 9));
    o.color = c.occurrence;
    const Calendar calendar = calendarWith(11, c.base, c.own);
    EXPECT_EQ(calendarOccurrenceColor(o, c.listed ? &calendar : nullptr), c.expected)
        << c.own.value_or(u"-"_s).toStdString() << " " << c.occurrence.value_or(u"-"_s).toStdString();
  }
}

TEST(CalendarAgendaRulesTest, TheAgendaWeekRunsIntoTheNextMonthAndListsEachOccurrenceOnce) {
  EXPECT_EQ(calendarAgendaLastDay(QDate(2026, 1, 28)), QDate(2026, 2, 3));
  EXPECT_EQ(calendarAgendaLastDay(QDate(2026, 12, 29)), QDate(2027, 1, 4));
  const QList<CalendarOccurrence> january = {at("jan-27", 1, DateTime::local(2026, 1, 27, 9)),
                                             at("jan-30", 1, DateTime::local(2026, 1, 30, 9)),
                                             at("feb-1", 1, DateTime::local(2026, 2, 1, 9))};
  const QList<CalendarOccurrence> february = {
      at("feb-1", 1, DateTime::local(2026, 2, 1, 9)), at("feb-3", 2, DateTime::local(2026, 2, 3, 23)),
      at("feb-3", 2, DateTime::local(2026, 2, 3, 23)), at("feb-4", 1, DateTime::local(2026, 2, 4, 0))};
  const QList<CalendarOccurrence> merged = mergeCalendarOccurrencesOnce(january, february);
  EXPECT_EQ(ids(merged), (QStringList{u"jan-27"_s, u"jan-30"_s, u"feb-1"_s, u"feb-3"_s, u"feb-4"_s}));
  const CalendarOccurrencesByDay days = calendarAgendaDays(merged, {1, 2}, QDate(2026, 1, 28));
  EXPECT_EQ(days.keys(), (QList<QDate>{QDate(2026, 1, 30), QDate(2026, 2, 1), QDate(2026, 2, 3)}));
  EXPECT_TRUE(calendarAgendaDays(merged, {3}, QDate(2026, 1, 28)).isEmpty());
}

TEST(CalendarAgendaRulesTest, ACalendarTakesNewEventsByItsFlagOrByAPermissionUnlessArchived) {
  struct Case {
    bool canCreate;
    bool archived;
    QSet<QString> codes;
    bool writable;
  };
  const Case cases[] = {
      {true, false, {}, true},
      {false, false, {}, false},
      {false, false, {u"calendar:event:create"_s}, true},
      {false, false, {u"calendar:calendar:manage"_s}, true},
      {false, false, {u"calendar:event:read"_s}, false},
      {true, true, {u"calendar:calendar:manage"_s}, false},
  };
  for (const Case& c : cases) {
    Calendar calendar = calendarWith(1);
    calendar.canCreateEvents = c.canCreate;
    calendar.isArchived = c.archived;
    EXPECT_EQ(anyCalendarWritable({calendar}, c.codes), c.writable) << c.canCreate << c.archived;
  }
  EXPECT_FALSE(anyCalendarWritable({}, {u"calendar:calendar:manage"_s}));
}

TEST(CalendarAgendaRulesTest, DayCaptionsNameTheWeekdayInTheLanguage) {
  EXPECT_EQ(calendarDayHeaderText(QDate(2026, 3, 18), u"en"_s), u"Wednesday, March 18"_s);
  EXPECT_TRUE(calendarDayHeaderText(QDate(2026, 3, 18), u"ru"_s).contains(u"марта"_s));
}

}  // namespace
}  // namespace halvoren
